# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program with its settings, files, lock and trace in a scratch folder, and its
agent trace read as it grows."""

import os
import signal
import subprocess
import sys
import time

from benchkit import ROOT, now

BINARY = os.path.join(ROOT, "build", "bin", "mixtalk")
CHARACTERS = os.path.join(ROOT, "data", "windows", "MSAgent", "Chars")


def comments_file(entries, by="bench/dj_speed.py"):
    """A comments.txt of (animation, words) entries, said in sequence."""
    header = (
        "Bench comments by Quennick for Corvid Softworks\r\n"
        "Used in sequence by %s, one per transition.\r\n\r\n\r\n\r\n" % by
    )
    return header + "".join('"%s" "%s"\r\n' % entry for entry in entries)


def animation_lengths(character="Peedy"):
    """{animation: milliseconds} of a shipped character: its frames and return frames."""
    lengths, name = {}, None
    with open(os.path.join(CHARACTERS, character + ".acs"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            key = key.strip().lower()
            if key == "animation":
                name = value.strip()
                lengths[name] = 0
            elif key in ("frame", "return") and name:
                lengths[name] += int(value.split()[-1])
    return lengths


class Trace:
    """The agent trace, read as it grows: (seen at, operation, arguments) per line. The line's
    own stamp (milliseconds since the program began its trace) is kept in `stamps`, so that
    moments can be told finer than the polling: see `moments`."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = b""
        self.stamps = []  # (seen at, stamp in ms, operation, arguments)

    def poll(self):
        if self.file is None:
            try:
                self.file = open(self.path, "rb")
            except FileNotFoundError:
                return []
        data = self.file.read()
        if not data:
            return []
        seen = now()
        self.partial += data
        *lines, self.partial = self.partial.split(b"\n")
        found = []
        for line in lines:
            fields = line.decode("utf-8", "replace").split("\t", 2)
            if len(fields) >= 2:
                arguments = fields[2] if len(fields) > 2 else ""
                found.append((seen, fields[1], arguments))
                if fields[0].isdigit():
                    self.stamps.append((seen, int(fields[0]), fields[1], arguments))
        return found

    def moments(self):
        """(moment, operation, arguments) for every line so far: the line's stamp put on the
        monotonic clock by the smallest delay between a stamp and the line being seen, which
        is the program's start as closely as the polling can tell."""
        if not self.stamps:
            return []
        start = min(seen - stamp / 1000.0 for seen, stamp, _, _ in self.stamps)
        return [(start + stamp / 1000.0, op, args) for _, stamp, op, args in self.stamps]


class Mixtalk:
    """The real program with its settings, files, lock and trace in a scratch folder. Silent
    (MIXTALK_AUDIO=null) unless it is given a sound server's environment."""

    def __init__(
        self, binary, folder, player, comments, hive, display=None, sound_environment=None
    ):
        self.folder = folder
        for name in ("registry", "home", "runtime", "data", "config"):
            os.makedirs(os.path.join(folder, name), exist_ok=True)
        os.chmod(os.path.join(folder, "runtime"), 0o700)
        with open(os.path.join(folder, "home", "comments.txt"), "w", newline="") as f:
            f.write(comments)
        with open(os.path.join(folder, "registry", "HKEY_CURRENT_USER.reg"), "w") as f:
            f.write("Windows Registry Editor Version 5.00\r\n\r\n")
            f.write("[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n")
            for name, value in hive.items():
                f.write('"%s"="%s"\r\n' % (name, value))
        self.trace_path = os.path.join(folder, "trace.txt")
        open(self.trace_path, "w").close()
        env = dict(sound_environment or os.environ)
        env.update(
            MIXTALK_REGISTRY=os.path.join(folder, "registry"),
            MIXTALK_HOME=os.path.join(folder, "home"),
            MIXTALK_WINDOWS=os.path.join(ROOT, "data", "windows"),
            MIXTALK_AGENT_TRACE=self.trace_path,
            MIXTALK_PLAYER=player.uri,
            XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
            XDG_DATA_HOME=os.path.join(folder, "data"),
            XDG_CONFIG_HOME=os.path.join(folder, "config"),
        )
        if sound_environment is None:
            env["MIXTALK_AUDIO"] = "null"
        else:
            env.pop("MIXTALK_AUDIO", None)
        if player.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = player.bus
        env.pop("WAYLAND_DISPLAY", None)
        if display is None:
            env["QT_QPA_PLATFORM"] = "offscreen"
            env.pop("DISPLAY", None)
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
            env["DISPLAY"] = display
        self.stderr = open(os.path.join(folder, "stderr.txt"), "w")
        self.process = subprocess.Popen([binary], env=env, stderr=self.stderr)

    @property
    def pid(self):
        return self.process.pid

    def wait_for_trace(self, operation, timeout=30.0):
        deadline = now() + timeout
        while now() < deadline:
            with open(self.trace_path, encoding="utf-8", errors="replace") as f:
                if any(line.split("\t")[1:2] == [operation] for line in f):
                    return True
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        return False

    def fail(self, why):
        self.stop()
        with open(os.path.join(self.folder, "stderr.txt")) as f:
            sys.exit("mixtalk: %s\n%s" % (why, f.read()))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stderr.close()
