#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speed of the whole program against a private MPD; prints numbers, never fails on them.

  gap    the time from the end of a song to the DJ's first request to the character (Show,
         Play or Speak in the agent trace) when every transition is spoken, and to the next
         song's start when every transition is silent ("#Blank"); median minus the 0.3-second
         settle delay, target under 30 ms
  idle   the program's CPU over 60 seconds of a song playing: offscreen with the character
         hidden between talks and on screen (target under 0.2 % of one core), and on Xvfb
         with the character on screen (target under 1 %)

Run from the repository root after a build:  bench/dj_speed.py [--only gap|idle] [--binary B]
"""

import argparse
import os
import select
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRIVATE_MPD = os.path.join(ROOT, "scripts", "private-mpd")
SETTLE_MS = 300.0
REQUESTS = ("Show", "Play", "Speak")
CLOCK_TICK = os.sysconf("SC_CLK_TCK")


def now():
    return time.monotonic()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def comments_file(entries):
    header = (
        "Bench comments by Quennick for Corvid Softworks\r\n"
        "Used in sequence by bench/dj_speed.py, one per transition.\r\n\r\n\r\n\r\n"
    )
    return header + "".join('"%s" "%s"\r\n' % entry for entry in entries)


SPOKEN = comments_file([("Wave", "Here is #Title."), ("Pleased", "Now #Title.")])
SILENT = comments_file([("Wave", "#Blank"), ("Pleased", "#Blank")])


class MpdConnection:
    """One connection speaking MPD's text protocol."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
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
    def __init__(self, folder, songs, seconds):
        self.folder = folder
        self.port = free_port()
        run(
            [PRIVATE_MPD, "start", folder, "--port", str(self.port), "--output", "null"]
            + ["--songs", str(songs), "--seconds", str(seconds)]
        )

    def stop(self):
        subprocess.run([PRIVATE_MPD, "stop", self.folder], stdout=subprocess.DEVNULL)


def run(arguments):
    done = subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("%s failed:\n%s" % (" ".join(arguments), done.stderr))
    return done.stdout


class Trace:
    """The agent trace, read as it grows: (seen at, operation, arguments) per line."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = b""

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
                found.append((seen, fields[1], fields[2] if len(fields) > 2 else ""))
        return found


class Mixtalk:
    """The real program with its settings, files, lock and trace in a scratch folder."""

    def __init__(self, binary, folder, port, comments, hive, display=None):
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
        env = dict(os.environ)
        env.update(
            MIXTALK_REGISTRY=os.path.join(folder, "registry"),
            MIXTALK_HOME=os.path.join(folder, "home"),
            MIXTALK_WINDOWS=os.path.join(ROOT, "data", "windows"),
            MIXTALK_AGENT_TRACE=self.trace_path,
            MIXTALK_AUDIO="null",
            MIXTALK_PLAYER="mpd://127.0.0.1:%d" % port,
            XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
            XDG_DATA_HOME=os.path.join(folder, "data"),
            XDG_CONFIG_HOME=os.path.join(folder, "config"),
        )
        env.pop("WAYLAND_DISPLAY", None)
        if display is None:
            env["QT_QPA_PLATFORM"] = "offscreen"
            env.pop("DISPLAY", None)
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
            env["DISPLAY"] = display
        self.stderr = open(os.path.join(folder, "stderr.txt"), "w")
        self.process = subprocess.Popen([binary], env=env, stderr=self.stderr)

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


def verdict(met):
    return "met" if met else "MISSED"


def median_text(values):
    return "%.1f ms" % statistics.median(values) if values else "n/a"


# --- transition gap


def follow_transitions(port, trace, songs, timeout):
    """Follows MPD on an idle connection and the trace with 1 ms polls until the last song
    has ended; gives the end of each song that the DJ stopped after (by queue position), the
    songs that ran into the next one, the starts of songs, the first time MPD was seen stopped
    after each end, and the trace lines."""
    idle = MpdConnection(port)
    ends, starts, stops, lines, missed = {}, {}, {}, [], []
    playing = None  # (song id, position) while MPD plays

    def look(seen):
        nonlocal playing
        status = idle.values("status")
        state = status.get("state")
        song = (status.get("songid"), int(status.get("song", -1)))
        if playing and state == "play" and song[0] != playing[0]:
            missed.append(playing[1])
        elif playing and state != "play":
            ends[playing[1]] = seen
        if state == "play":
            if song[1] not in starts:
                starts[song[1]] = seen
            playing = song
        else:
            playing = None
            last_end = max(ends) if ends else None
            if state == "stop" and last_end is not None and last_end not in stops:
                stops[last_end] = seen

    look(now())
    idle.send("idle player")
    deadline = now() + timeout
    last = songs - 1
    while now() < deadline:
        ready, _, _ = select.select([idle.sock], [], [], 0.001)
        if ready:
            seen = now()
            idle.answer()
            look(seen)
            idle.send("idle player")
        lines.extend(trace.poll())
        if last in ends and now() - ends[last] > 2.0:
            break
    idle.close()
    return ends, missed, starts, stops, lines


def measure_gap(binary, scratch, transitions, silent):
    label = "silent" if silent else "spoken"
    folder = os.path.join(scratch, "gap-" + label)
    songs = transitions + 1
    mpd = PrivateMpd(os.path.join(folder, "mpd"), songs, 2)
    program = None
    try:
        hive = {"RandomOrSequential": "Sequential", "WaveVolUp": "0"}
        program = Mixtalk(
            binary, os.path.join(folder, "run"), mpd.port, SILENT if silent else SPOKEN, hive
        )
        if not program.wait_for_trace("LanguageID"):
            program.fail("the character did not load")
        trace = Trace(program.trace_path)
        trace.poll()  # what start-up wrote
        # The DJ starts the music itself: its first tick finds MPD stopped, makes the first
        # song current, talks and plays it. A "play" of ours could cross that first tick.
        ends, missed, starts, stops, lines = follow_transitions(
            mpd.port, trace, songs, timeout=songs * 15.0
        )
    finally:
        if program:
            program.stop()
        mpd.stop()

    gaps, reactions = [], []
    for position in range(songs - 1):
        end = ends.get(position)
        if end is None:
            continue
        if silent:
            after = starts.get(position + 1)
        else:
            after = next((t for t, op, _ in lines if t >= end and op in REQUESTS), None)
            after = after if after is not None and after < ends.get(position + 1, 1e18) else None
        if after is not None:
            gaps.append((after - end) * 1000)
        if position in stops:
            reactions.append((stops[position] - end) * 1000)

    target = "the next song's start" if silent else "the first Show, Play or Speak"
    print("Transition gap, %s (song end to %s):" % (label, target))
    if len(gaps) < transitions:
        print("  only %d of %d transitions were seen" % (len(gaps), transitions))
    if missed:
        print("  warning: %d songs ran into the next without a stop" % len(missed))
    if not gaps:
        return None
    m = statistics.median(gaps)
    print("  transitions %d, gaps ms: %s" % (len(gaps), " ".join("%.1f" % g for g in gaps)))
    print(
        "  median %.1f ms, min %.1f, max %.1f; median minus the %.0f ms settle delay: "
        "%.1f ms (target under 30 ms: %s)"
        % (m, min(gaps), max(gaps), SETTLE_MS, m - SETTLE_MS, verdict(m - SETTLE_MS < 30))
    )
    print("  song end to MPD stopped by the bridge: median %s" % median_text(reactions))
    return m - SETTLE_MS


# --- idle CPU


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def threads_sample(pid):
    """Per live thread: its on-CPU time in nanoseconds (finer than the clock ticks), and how
    often it went to sleep or was put aside (each such switch costs a wake-up later)."""
    sample = {}
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                run = int(f.read().split()[0])
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                switches = sum(int(line.split()[1]) for line in f if "ctxt_switches:" in line)
            sample[task] = (run, switches)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return sample


class CpuWindow:
    """What a process spent between start() and stop()."""

    def __init__(self, pid):
        self.pid = pid
        self.ticks = cpu_ticks(pid)
        self.threads = threads_sample(pid)
        self.start = now()

    def stop(self):
        threads = threads_sample(self.pid)
        self.elapsed = now() - self.start
        self.ticks = cpu_ticks(self.pid) - self.ticks
        # threads that ended meanwhile are missing here (utime+stime still holds their time)
        before = self.threads
        self.ns = sum(run - before.get(task, (0, 0))[0] for task, (run, _) in threads.items())
        self.switches = sum(n - before.get(task, (0, 0))[1] for task, (_, n) in threads.items())
        return self

    def share(self):
        return 100.0 * self.ticks / CLOCK_TICK / self.elapsed

    def wakeups(self):
        return self.switches / self.elapsed

    def per_wakeup_us(self):
        return self.ns / 1e3 / self.switches if self.switches else 0.0


def measure_reference(seconds=10.0):
    """A process that only wakes twice a second, as the watcher's timer does: what a wake-up
    costs on this machine (a virtual machine can make it cost a hundred times more)."""
    sleeper = subprocess.Popen([sys.executable, "-c", "import time\nwhile True: time.sleep(0.5)"])
    try:
        time.sleep(1)
        window = CpuWindow(sleeper.pid)
        time.sleep(seconds)
        window.stop()
    finally:
        sleeper.kill()
        sleeper.wait()
    print("Reference: a process that only wakes twice a second:")
    print(
        "  %.4f %% of one core, %.1f wake-ups/s, %.0f us per wake-up"
        % (window.ns / 1e7 / window.elapsed, window.wakeups(), window.per_wakeup_us())
    )


class Xvfb:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write,),
            stderr=subprocess.DEVNULL,
        )
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


# name, on Xvfb, the character stays on screen between talks, target in % of one core
IDLE_RUNS = (
    ("offscreen, character hidden between talks", False, False, 0.2),
    ("offscreen, character on screen", False, True, 0.2),
    ("Xvfb, character on screen", True, True, 1.0),
)


def measure_idle(binary, scratch, seconds, run_number):
    label, on_xvfb, visible, target = IDLE_RUNS[run_number]
    folder = os.path.join(scratch, "idle-%d" % run_number)
    song_seconds = int(seconds) + 20
    mpd = PrivateMpd(os.path.join(folder, "mpd"), 1, song_seconds)
    xvfb = Xvfb() if on_xvfb else None
    program = None
    try:
        # "Always" keeps the character on screen between talks (the default)
        hive = {"Always": "1" if visible else "0", "WaveVolUp": "0"}
        program = Mixtalk(
            binary,
            os.path.join(folder, "run"),
            mpd.port,
            SPOKEN,
            hive,
            display=xvfb.display if xvfb else None,
        )
        if not program.wait_for_trace("LanguageID"):
            program.fail("the character did not load")
        # the DJ starts the song itself (see measure_gap) and asks MPD to stop after it
        control = MpdConnection(mpd.port)
        deadline = now() + 20
        while now() < deadline:
            status = control.values("status")
            if status.get("state") == "play" and status.get("single") == "oneshot":
                break
            time.sleep(0.05)
        else:
            program.fail("the DJ did not start the song")
        trace = Trace(program.trace_path)
        quiet_since = now()
        while now() - quiet_since < 3 and now() < deadline + 15:
            if trace.poll():
                quiet_since = now()
            time.sleep(0.1)
        control.close()  # MPD ends a connection silent for a minute
        window = CpuWindow(program.process.pid)
        x_window = CpuWindow(xvfb.process.pid) if xvfb else None
        # idle animations come at random moments: the slices show how much that varies
        slices = []
        while now() - window.start < seconds - 0.05:
            piece = CpuWindow(program.process.pid)
            time.sleep(min(10.0, seconds - (now() - window.start)))
            slices.append(piece.stop())
        window.stop()
        if x_window:
            x_window.stop()
        control = MpdConnection(mpd.port)
        status = control.values("status")
        control.close()
        activity = trace.poll()
    finally:
        if program:
            program.stop()
        if xvfb:
            xvfb.stop()
        mpd.stop()

    share = window.share()
    print("Idle CPU, %s, over %.0f s of a song playing:" % (label, window.elapsed))
    print(
        "  utime+stime %.2f s = %.3f %% of one core (target under %.1f %%: %s)"
        % (window.ticks / CLOCK_TICK, share, target, verdict(share < target))
    )
    print(
        "  threads' run time %.1f ms = %.3f %%; %.1f wake-ups/s, %.0f us per wake-up"
        % (
            window.ns / 1e6,
            window.ns / 1e7 / window.elapsed,
            window.wakeups(),
            window.per_wakeup_us(),
        )
    )
    print(
        "  per slice of 10 s (threads' run time): %s %%"
        % " ".join("%.3f" % (piece.ns / 1e7 / piece.elapsed) for piece in slices)
    )
    if x_window:
        print("  the X server meanwhile: %.3f %% of one core" % x_window.share())
    if status.get("state") != "play":
        print("  warning: MPD was not playing at the end (state %s)" % status.get("state"))
    if activity:
        print("  note: the character was asked to do %d things meanwhile" % len(activity))
    return share


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter
    )
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "bin", "mixtalk"))
    parser.add_argument("--only", choices=("gap", "idle"), help="one measurement only")
    parser.add_argument("--transitions", type=int, default=12, help="per gap run (10 or more)")
    parser.add_argument("--seconds", type=float, default=60.0, help="of idle measurement")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()
    if not 1 <= args.transitions <= 499:
        parser.error("--transitions takes 1 to 499")
    if not os.access(args.binary, os.X_OK):
        sys.exit("no program at %s: build first (scripts/build)" % args.binary)
    scratch = tempfile.mkdtemp(prefix="mixtalk-speed-")
    # other work on the machine lengthens every number
    print("Load average at the start: %.2f %.2f %.2f" % os.getloadavg())
    try:
        if args.only in (None, "gap"):
            measure_gap(args.binary, scratch, args.transitions, silent=False)
            measure_gap(args.binary, scratch, args.transitions, silent=True)
        if args.only in (None, "idle"):
            measure_reference()
            for run_number, (label, on_xvfb, _, _) in enumerate(IDLE_RUNS):
                if on_xvfb and not shutil.which("Xvfb"):
                    print("Idle CPU, %s: skipped, Xvfb is not installed" % label)
                else:
                    measure_idle(args.binary, scratch, args.seconds, run_number)
    finally:
        if args.keep:
            print("scratch folder kept: " + scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
