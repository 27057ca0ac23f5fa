# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private MPD (scripts/private-mpd) and MPD's text protocol."""

import os
import socket
import subprocess
import sys

from benchkit import ROOT

PRIVATE_MPD = os.path.join(ROOT, "scripts", "private-mpd")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(arguments, env=None):
    done = subprocess.run(
        arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env
    )
    if done.returncode != 0:
        sys.exit("%s failed:\n%s" % (" ".join(arguments), done.stderr))
    return done.stdout


class MpdConnection:
    """One connection speaking MPD's text protocol."""

    def __init__(self, port, timeout=10):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.buffer = b""
        greeting = self.line()
        if not greeting.startswith("OK MPD "):
            raise RuntimeError("not an MPD on port %d: %s" % (port, greeting))

    def line(self):
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError("MPD closed the connection")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def answer(self):
        lines = []
        while True:
            line = self.line()
            if line == "OK":
                return lines
            if line.startswith("ACK"):
                raise RuntimeError("MPD refused: " + line)
            lines.append(line)

    def command(self, text):
        self.sock.sendall(text.encode() + b"\n")
        return self.answer()

    def values(self, text):
        return dict(line.split(": ", 1) for line in self.command(text) if ": " in line)

    def send(self, text):
        self.sock.sendall(text.encode() + b"\n")

    def close(self):
        self.sock.close()


class PrivateMpd:
    """N songs of S seconds (S to S + 0.5 when spread) queued in an MPD of its own. With a
    sound server and a sink, MPD plays them to that sink; otherwise to a null output."""

    name = "MPD"
    bus = None

    def __init__(self, folder, songs, seconds, sound_server=None, sink=None, spread=False):
        self.folder = folder
        self.port = free_port()
        self.uri = "mpd://127.0.0.1:%d" % self.port
        arguments = [PRIVATE_MPD, "start", folder, "--port", str(self.port)]
        env = None
        if sound_server:
            arguments += ["--output", "pulse"] + (["--sink", sink] if sink else [])
            env = sound_server.environment()
        else:
            arguments += ["--output", "null"]
        arguments += ["--songs", str(songs), "--seconds", str(seconds)]
        run(arguments + (["--spread"] if spread else []), env)

    def stop(self):
        subprocess.run([PRIVATE_MPD, "stop", self.folder], stdout=subprocess.DEVNULL)
