#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speed of the whole program against private players; prints numbers, never fails on them.

  gap    the time from the end of a song to the DJ's first request to the character (Show,
         Play or Speak in the agent trace) when every transition is spoken, and to the next
         song's start when every transition is silent ("#Blank"); median minus the 0.3-second
         settle delay, target under 30 ms. --player chooses the player: a private MPD (the
         end is MPD leaving the song, seen on an "idle player" connection), a private
         Audacious on a session bus of its own, followed over MPRIS (the end is its
         PlaybackStatus changing from Playing to Stopped, seen by dbus-monitor), or both (the
         default) one after the other, with their results side by side at the end. Without
         audacious or the D-Bus tools the Audacious runs are skipped.
  idle   the program's CPU over 60 seconds of a song playing on a private MPD (always MPD,
         whatever --player says): offscreen with the character hidden between talks and on
         screen (target under 0.2 % of one core), and on Xvfb with the character on screen
         (target under 1 %)

Run from the repository root after a build:
  bench/dj_speed.py [--only gap|idle] [--player mpd|audacious|both] [--binary B]
"""

import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))
import benchkit.mpd  # noqa: E402
from benchkit import ROOT, now  # noqa: E402
from benchkit.cpu import CLOCK_TICK, CpuWindow  # noqa: E402
from benchkit.follow import MpdFollower  # noqa: E402
from benchkit.mixtalk import Mixtalk, Trace, comments_file  # noqa: E402
from benchkit.mpd import MpdConnection  # noqa: E402
from benchkit.xvfb import Xvfb  # noqa: E402

PRIVATE_DESKTOP_PLAYER = os.path.join(ROOT, "scripts", "private-desktop-player")
SETTLE_MS = 300.0
REQUESTS = ("Show", "Play", "Speak")


SPOKEN = comments_file([("Wave", "Here is #Title."), ("Pleased", "Now #Title.")])
SILENT = comments_file([("Wave", "#Blank"), ("Pleased", "#Blank")])


class PrivateMpd(benchkit.mpd.PrivateMpd):
    def follow(self, trace, songs, timeout):
        return follow_transitions(self.port, trace, songs, timeout)


class Unavailable(Exception):
    """A player that cannot be measured here; the run goes on without it."""


AUDACIOUS_TOOLS = ("audacious", "audtool", "dbus-daemon", "dbus-monitor", "dbus-send")


class PrivateAudacious:
    """A headless Audacious with the songs queued, stopped before the first, on a session bus
    of its own, and dbus-monitor on that bus reporting its MPRIS property changes and the
    Play calls it gets."""

    name = "Audacious"
    uri = "mpris:audacious"

    def __init__(self, folder, songs, seconds):
        missing = [tool for tool in AUDACIOUS_TOOLS if not shutil.which(tool)]
        if missing:
            verb = "is" if len(missing) == 1 else "are"
            raise Unavailable("%s %s not installed" % (" and ".join(missing), verb))
        self.folder = folder
        self.seconds = seconds
        self.monitor = None
        done = subprocess.run(
            [PRIVATE_DESKTOP_PLAYER, "start", folder, "--player", "audacious"]
            + ["--songs", str(songs), "--seconds", str(seconds)],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        if done.returncode != 0:
            self.stop()
            raise Unavailable("the private Audacious did not start: " + done.stderr.strip())
        self.bus = done.stdout.strip().splitlines()[-1]
        changed = (
            "type='signal',interface='org.freedesktop.DBus.Properties',"
            "member='PropertiesChanged',path='/org/mpris/MediaPlayer2'"
        )
        play = "type='method_call',interface='org.mpris.MediaPlayer2.Player',member='Play'"
        self.monitor = subprocess.Popen(
            ["dbus-monitor", "--address", self.bus, changed, play],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        self.partial = b""
        self.key = None
        # dbus-monitor's first words (its own NameAcquired) say that it listens
        ready, _, _ = select.select([self.monitor.stdout], [], [], 10)
        try:
            if not ready:
                raise RuntimeError("no output")
            self.changes()
        except RuntimeError:
            self.stop()
            raise Unavailable("dbus-monitor did not start")

    def changes(self):
        """The properties PlaybackStatus and xesam:url (in Metadata) that dbus-monitor has
        reported since the last call, as (name, value), and the DJ's Play calls as
        ("call", "Play")."""
        data = os.read(self.monitor.stdout.fileno(), 65536)
        if not data:
            raise RuntimeError("dbus-monitor ended")
        self.partial += data
        *lines, self.partial = self.partial.split(b"\n")
        found = []
        for line in lines:
            text = line.decode("utf-8", "replace").strip()
            if text.startswith("method call ") and text.endswith("member=Play"):
                found.append(("call", "Play"))
            value = re.fullmatch(r'variant\s+string "(.*)"', text)
            if value and self.key in ("PlaybackStatus", "xesam:url"):
                found.append((self.key, value.group(1)))
            name = re.fullmatch(r'string "(.*)"', text)
            self.key = name.group(1) if name else None
        return found

    def follow(self, trace, songs, timeout):
        return follow_audacious(self, trace, songs, timeout)

    def stop(self):
        if self.monitor:
            self.monitor.terminate()
            self.monitor.wait()
        subprocess.run([PRIVATE_DESKTOP_PLAYER, "stop", self.folder], stdout=subprocess.DEVNULL)


def verdict(met):
    return "met" if met else "MISSED"


def median_text(values):
    return "%.1f ms" % statistics.median(values) if values else "n/a"


# --- transition gap


def follow_transitions(port, trace, songs, timeout):
    """Follows MPD on an idle connection and the trace with 1 ms polls until the last song
    has ended; gives the end of each song that the DJ stopped after (by queue position), the
    songs that ran into the next one, the starts of songs, the trace lines, and notes on the
    player's own part: (what, times in ms)."""
    follower = MpdFollower(port)
    lines = []
    deadline = now() + timeout
    last = songs - 1
    while now() < deadline:
        follower.pump(0.001)
        lines.extend(trace.poll())
        if last in follower.ends and now() - follower.ends[last] > 2.0:
            break
    follower.close()
    ends, stops = follower.ends, follower.stops
    reactions = [(stops[p] - ends[p]) * 1000 for p in sorted(stops) if p < last]
    missed = sorted(follower.ran_on)
    return (
        ends,
        missed,
        follower.starts,
        lines,
        [("song end to MPD stopped by the bridge", reactions)],
    )


def follow_audacious(audacious, trace, songs, timeout):
    """Follows Audacious through dbus-monitor and the trace with 1 ms polls until the last
    song has ended; gives the same as follow_transitions. A song's position in the queue is
    the number in its file name."""
    ends, starts, lines, missed, reactions, asks = {}, {}, [], [], [], []
    status = None
    song = None  # the position of the song in the last Metadata, until it stops
    started = None  # when Audacious began to play, while its new song is not yet known
    asked = None  # when the DJ last called Play
    ended = None  # when the last song ended, until the DJ calls Play

    def began(position, seen):
        nonlocal asked
        if position not in starts:
            starts[position] = seen
            if asked is not None:
                reactions.append((seen - asked) * 1000)
        asked = None

    def look(seen, name, value):
        nonlocal status, song, started, asked, ended
        if name == "call":
            asked = seen
            if ended is not None:
                asks.append((seen - ended) * 1000)
            ended = None
        elif name == "xesam:url":
            position = int(re.match(r"\d+", os.path.basename(value)).group()) - 1
            if status == "Playing":
                if song is not None and position != song:
                    missed.append(song)
                    began(position, seen)
                elif started is not None:
                    began(position, started)
                started = None
            song = position
        elif name == "PlaybackStatus":
            if status == "Playing" and value != "Playing" and song is not None:
                ends[song] = seen
                ended = seen
                song = None
            elif value == "Playing" and status != "Playing":
                # Audacious announces Playing just before the new song's Metadata
                if song is not None:
                    began(song, seen)
                else:
                    started = seen
            status = value

    deadline = now() + timeout
    last = songs - 1
    while now() < deadline:
        ready, _, _ = select.select([audacious.monitor.stdout], [], [], 0.001)
        if ready:
            seen = now()
            for name, value in audacious.changes():
                look(seen, name, value)
        lines.extend(trace.poll())
        if last in ends and now() - ends[last] > 2.0:
            break
    # Audacious says Stopped once the song is decoded, while its output still holds the rest
    lengths = [(ends[p] - starts[p]) * 1000 for p in sorted(ends) if p in starts]
    notes = [
        ("song end to the DJ's Play", asks),
        ("the DJ's Play to Audacious playing", reactions),
        ("Audacious playing to stopped, songs of %d ms" % (audacious.seconds * 1000), lengths),
    ]
    return ends, missed, starts, lines, notes


PLAYERS = {"mpd": PrivateMpd, "audacious": PrivateAudacious}


def measure_gap(binary, scratch, transitions, silent, player_name):
    """Prints one gap run and gives its gaps in ms (empty if none was seen)."""
    label = "silent" if silent else "spoken"
    folder = os.path.join(scratch, "gap-%s-%s" % (player_name, label))
    songs = transitions + 1
    player = PLAYERS[player_name](os.path.join(folder, "player"), songs, 2)
    program = None
    try:
        hive = {"RandomOrSequential": "Sequential", "WaveVolUp": "0"}
        program = Mixtalk(
            binary, os.path.join(folder, "run"), player, SILENT if silent else SPOKEN, hive
        )
        if not program.wait_for_trace("LanguageID"):
            program.fail("the character did not load")
        trace = Trace(program.trace_path)
        trace.poll()  # what start-up wrote
        # The DJ starts the music itself: its first tick finds the player stopped, makes the
        # first song current, talks and plays it. A "play" of ours could cross that first tick.
        ends, missed, starts, lines, notes = player.follow(trace, songs, timeout=songs * 15.0)
    finally:
        if program:
            program.stop()
        player.stop()

    gaps = []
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

    target = "the next song's start" if silent else "the first Show, Play or Speak"
    print("Transition gap, %s, %s (song end to %s):" % (player.name, label, target))
    if len(gaps) < transitions:
        print("  only %d of %d transitions were seen" % (len(gaps), transitions))
    if missed:
        print("  warning: %d songs ran into the next without a stop" % len(missed))
    if not gaps:
        return gaps
    print("  transitions %d, gaps ms: %s" % (len(gaps), " ".join("%.1f" % g for g in gaps)))
    print("  " + gap_summary(gaps))
    for what, times in notes:
        print("  %s: median %s" % (what, median_text(times)))
    return gaps


def gap_summary(gaps):
    m = statistics.median(gaps)
    return (
        "median %.1f ms, min %.1f, max %.1f; median minus the %.0f ms settle delay: "
        "%.1f ms (target under 30 ms: %s)"
        % (m, min(gaps), max(gaps), SETTLE_MS, m - SETTLE_MS, verdict(m - SETTLE_MS < 30))
    )


def measure_gaps(binary, scratch, transitions, player_names):
    """Every player in turn, spoken then silent; with more than one player, a line for each
    run at the end to compare them."""
    lines = []
    for player_name in player_names:
        name = PLAYERS[player_name].name
        for silent in (False, True):
            label = "silent" if silent else "spoken"
            try:
                gaps = measure_gap(binary, scratch, transitions, silent, player_name)
            except Unavailable as why:
                print("Transition gap, %s: skipped, %s" % (name, why))
                lines.append("  %-9s skipped, %s" % (name, why))
                break
            summary = gap_summary(gaps) if gaps else "no transition seen"
            lines.append("  %-9s %s: %s" % (name, label, summary))
    if len(player_names) > 1:
        print("Transition gap, side by side:")
        print("\n".join(lines))


# --- idle CPU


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
            mpd,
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
            if status.get("state") == "play" and status.get("single") == "1":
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
    parser.add_argument(
        "--player",
        choices=("mpd", "audacious", "both"),
        default="both",
        help="the player of the gap runs (the idle runs always use MPD)",
    )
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
            player_names = ("mpd", "audacious") if args.player == "both" else (args.player,)
            measure_gaps(args.binary, scratch, args.transitions, player_names)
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
