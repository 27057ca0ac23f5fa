# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""The DJs bench/run compares: Mixtalk itself and two small scripts of ours in
bench/alternatives. Each starts against a private MPD inside a private sound server, speaking
(a comment at every change of song) or silent, and reports the moments it asked for speech."""

import os
import signal
import subprocess
import time

from benchkit import ROOT, now
from benchkit.mixtalk import Mixtalk, Trace, animation_lengths, comments_file

ALTERNATIVES = os.path.join(ROOT, "bench", "alternatives")

# the same words for every DJ: the scripts say them in this order too
SPOKEN = comments_file([("Wave", "Here is #Title."), ("Pleased", "Now #Title.")], "bench/run")
SILENT = comments_file([("Wave", "#Blank"), ("Pleased", "#Blank")], "bench/run")


class Running:
    """A started DJ: its process (the head of its process group for the scripts) and what it
    has reported so far."""

    def poll(self):
        """Reads what the DJ has written since the last call."""

    def speaks(self):
        """The moments it started to say something, on the monotonic clock."""
        return []

    def animations(self):
        """(moment, animation) of the animations it played."""
        return []

    def quiet_since(self):
        """The last moment it reported anything."""
        return 0.0

    def alive(self):
        return self.process.poll() is None


class RunningMixtalk(Running):
    def __init__(self, program):
        self.program = program
        self.process = program.process
        self.pid = program.pid
        self.trace = Trace(program.trace_path)
        self.last_line = now()

    def poll(self):
        if self.trace.poll():
            self.last_line = now()

    def speaks(self):
        return [t for t, op, _ in self.trace.moments() if op == "Speak"]

    def animations(self):
        return [(t, args) for t, op, args in self.trace.moments() if op == "Play"]

    def quiet_since(self):
        return self.last_line

    def stop(self):
        self.program.stop()


class MixtalkDj:
    name = "Mixtalk"
    key = "mixtalk"
    has_character = True

    def __init__(self, binary):
        self.binary = binary
        self.lengths = animation_lengths("Peedy")

    def start(self, folder, mpd, sound, silent, character_stays=True):
        # "Always" keeps the character on screen between talks (the default)
        hive = {
            "RandomOrSequential": "Sequential",
            "WaveVolUp": "0",
            "Always": "1" if character_stays else "0",
        }
        program = Mixtalk(
            self.binary,
            folder,
            mpd,
            SILENT if silent else SPOKEN,
            hive,
            sound_environment=sound.environment() if sound else None,
        )
        if not program.wait_for_trace("LanguageID"):
            program.fail("the character did not load")
        return RunningMixtalk(program)


class RunningScript(Running):
    def __init__(self, arguments, env, folder):
        os.makedirs(folder, exist_ok=True)
        self.log = os.path.join(folder, "speak.log")
        open(self.log, "w").close()
        env = dict(env, BENCH_LOG=self.log)
        self.output = open(os.path.join(folder, "output.txt"), "w")
        # the scripts write wall-clock moments; this turns them into monotonic ones
        self.clock_offset = time.time() - time.monotonic()
        self.process = subprocess.Popen(
            arguments, env=env, stdout=self.output, stderr=subprocess.STDOUT, start_new_session=True
        )
        self.pid = self.process.pid
        self.read = 0
        self.moments = []
        self.last_line = now()

    def poll(self):
        with open(self.log) as f:
            f.seek(self.read)
            text = f.read()
        whole = text[: text.rfind("\n") + 1]
        self.read += len(whole.encode())
        for line in whole.splitlines():
            stamp, _, what = line.partition(" ")
            if what.startswith("speak"):
                self.moments.append(float(stamp) - self.clock_offset)
                self.last_line = now()

    def speaks(self):
        return list(self.moments)

    def quiet_since(self):
        return self.last_line

    def stop(self):
        # the script and what it started (mpc, espeak-ng) are one process group of our own
        try:
            os.killpg(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.pid, signal.SIGKILL)
            self.process.wait()
        self.output.close()


class MpcIdleEspeak:
    name = "mpc idle + espeak-ng"
    key = "mpc-idle-espeak"
    has_character = False

    def start(self, folder, mpd, sound, silent, character_stays=True):
        env = dict(sound.environment(), MPD_HOST="127.0.0.1", MPD_PORT=str(mpd.port))
        arguments = [os.path.join(ALTERNATIVES, "mpc-idle-espeak.sh")]
        return RunningScript(arguments + (["--silent"] if silent else []), env, folder)


class Polling500:
    name = "polling 500 ms"
    key = "polling-500ms"
    has_character = False

    def start(self, folder, mpd, sound, silent, character_stays=True):
        arguments = [os.path.join(ALTERNATIVES, "polling-500ms.py"), str(mpd.port)]
        env = sound.environment()
        return RunningScript(arguments + (["--silent"] if silent else []), env, folder)
