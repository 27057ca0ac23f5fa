# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""A sound server of its own: a session bus, PipeWire with dummy sinks that play in real time,
WirePlumber and PipeWire's PulseAudio interface, all in a scratch folder, so the desktop's own
server is never touched. What reaches a sink is heard through its monitor."""

import bisect
import os
import subprocess
import threading
import time

import numpy

from benchkit import now

SINK_OBJECT = """    { factory = adapter
        args = {
            factory.name     = support.null-audio-sink
            node.name        = "%s"
            node.description = "%s"
            media.class      = "Audio/Sink"
            audio.position   = "FL,FR"
        }
    }
"""


class SoundServerError(Exception):
    """A part of the server that did not start; its logs stay in the server's folder."""


class PrivateSoundServer:
    """sinks: {name: description}; default: the sink that clients without a choice play to."""

    def __init__(self, folder, sinks, default):
        self.folder = folder
        self.sinks = sinks
        self.processes = []
        runtime = os.path.join(folder, "run")
        os.makedirs(runtime, exist_ok=True)
        os.chmod(runtime, 0o700)
        conf = os.path.join(folder, "config", "pipewire", "pipewire.conf.d")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "bench-sinks.conf"), "w") as f:
            f.write("context.objects = [\n")
            for name, description in sinks.items():
                f.write(SINK_OBJECT % (name, description))
            f.write("]\n")
        env = dict(os.environ)
        for name in ("PULSE_SERVER", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "PULSE_SINK"):
            env.pop(name, None)
        env.update(
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(folder, "config"),
            XDG_STATE_HOME=os.path.join(folder, "state"),
            XDG_DATA_HOME=os.path.join(folder, "data"),
            DBUS_SESSION_BUS_ADDRESS="unix:path=%s/bus" % runtime,
        )
        self.env = env
        try:
            self.launch(
                [
                    "dbus-daemon",
                    "--session",
                    "--nofork",
                    "--address=" + env["DBUS_SESSION_BUS_ADDRESS"],
                ]
            )
            self.wait_for(lambda: os.path.exists(os.path.join(runtime, "bus")), "the session bus")
            self.launch(["pipewire"])
            self.wait_for(lambda: os.path.exists(os.path.join(runtime, "pipewire-0")), "pipewire")
            self.launch(["wireplumber"])
            self.launch(["pipewire-pulse"])
            env["PULSE_SERVER"] = "unix:%s/pulse/native" % runtime
            self.wait_for(lambda: set(sinks) <= set(self.sink_names()), "the dummy sinks")
            # asked again until it holds: a choice made before the session manager is ready
            # for it is lost
            self.wait_for(lambda: self.made_default(default), "the default sink")
            for name in sinks:
                self.pactl("set-sink-volume", name, "100%")
        except SoundServerError:
            self.stop()
            raise

    def launch(self, arguments):
        log = open(os.path.join(self.folder, arguments[0] + ".log"), "w")
        self.processes.append(
            subprocess.Popen(arguments, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        )
        log.close()

    def wait_for(self, condition, what, timeout=15.0):
        deadline = now() + timeout
        while not condition():
            if now() > deadline:
                raise SoundServerError("%s did not start; logs in %s" % (what, self.folder))
            time.sleep(0.05)

    def made_default(self, sink):
        self.pactl("set-default-sink", sink)
        return self.pactl("get-default-sink").strip() == sink

    def pactl(self, *arguments):
        done = subprocess.run(
            ["pactl", *arguments],
            env=self.env,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        return done.stdout if done.returncode == 0 else ""

    def sink_names(self):
        return [
            line.split("\t")[1]
            for line in self.pactl("list", "short", "sinks").splitlines()
            if "\t" in line
        ]

    def environment(self):
        """The environment a client of this server runs in."""
        return dict(self.env)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []


class SinkRecorder:
    """Records a sink's monitor (mono, 48 kHz) for as long as it runs and keeps, instead of the
    samples, the runs of sounding samples: those at or above the threshold, with shorter quiet
    stretches than `gap` samples inside a run. A sample's moment is its place in the recording
    plus the stream's start, estimated as the earliest arrival of the data around it: the
    samples come in blocks, and a block can only be late, never early."""

    RATE = 48000

    def __init__(self, server, sink, threshold=100, gap=8, latency_ms=10):
        self.threshold = threshold
        self.gap = gap
        self.runs = []  # [first sample, last sample + 1]
        self.arrivals = []  # (monotonic time a block arrived, samples recorded by then)
        self.samples = 0
        self.last_heard = 0.0  # when the last block with sound in it arrived
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", "--rate=%d" % self.RATE, "--channels=1"]
            + ["--latency-msec=%d" % latency_ms, "--device=%s.monitor" % sink],
            env=server.environment(),
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        odd = b""
        fd = self.process.stdout.fileno()
        while True:
            data = os.read(fd, 65536)
            seen = now()
            if not data:
                return
            data = odd + data
            whole = len(data) // 2 * 2
            odd = data[whole:]
            block = numpy.frombuffer(data[:whole], dtype="<i2").astype(numpy.int32)
            with self.lock:
                if self.take(block):
                    self.last_heard = seen
                self.samples += len(block)
                self.arrivals.append((seen, self.samples))

    def take(self, block):
        """Adds the block's sounding runs; true if it had any."""
        loud = numpy.flatnonzero(numpy.abs(block) >= self.threshold)
        if not len(loud):
            return False
        loud += self.samples
        breaks = numpy.flatnonzero(numpy.diff(loud) > self.gap)
        starts = numpy.concatenate(([loud[0]], loud[breaks + 1]))
        ends = numpy.concatenate((loud[breaks] + 1, [loud[-1] + 1]))
        first = 0
        if self.runs and starts[0] - self.runs[-1][1] <= self.gap:
            self.runs[-1][1] = int(ends[0])
            first = 1
        self.runs.extend([int(s), int(e)] for s, e in zip(starts[first:], ends[first:]))
        return True

    def started(self, timeout=10.0):
        """Waits for the first data: the monitor is then recorded."""
        deadline = now() + timeout
        while now() < deadline:
            with self.lock:
                if self.samples:
                    return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.01)
        return False

    def snapshot(self, since=0.0):
        """The runs and the clock so far, from the moment `since` on, as a Recording."""
        with self.lock:
            first = bisect.bisect_left(self.arrivals, (since - Recording.WINDOW_S,))
            arrivals = self.arrivals[first:]
            if not arrivals:
                return Recording([], [], self.RATE)
            begin = arrivals[0][1]
            runs = [tuple(run) for run in self.runs[bisect.bisect_left(self.runs, [begin]) :]]
            return Recording(runs, arrivals, self.RATE)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join(5)


class Recording:
    """Sounding runs of one sink, with their moments on the monotonic clock."""

    WINDOW_S = 1.0

    def __init__(self, runs, arrivals, rate):
        self.rate = rate
        self.arrival_times = numpy.array([a for a, _ in arrivals])
        self.arrival_samples = numpy.array([n for _, n in arrivals])
        # how late each block came relative to its place in the recording
        self.lateness = self.arrival_times - self.arrival_samples / rate
        self.runs = [(self.moment(s), self.moment(e)) for s, e in runs]

    def moment(self, sample):
        k = int(numpy.searchsorted(self.arrival_samples, sample))
        span = int(
            self.WINDOW_S
            * len(self.arrival_samples)
            / max(self.arrival_times[-1] - self.arrival_times[0], 1e-3)
        )
        window = self.lateness[max(0, k - span) : k + span + 1]
        return sample / self.rate + float(window.min())
