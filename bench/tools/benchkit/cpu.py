# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU, memory and open files of a process, or of a process and everything it started, from
/proc."""

import os

from benchkit import now

CLOCK_TICK = os.sysconf("SC_CLK_TCK")


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name: [0] is the state, [1] the parent."""
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()


def cpu_ticks(pid):
    fields = stat_fields(pid)
    return int(fields[11]) + int(fields[12])  # utime + stime


def reaped_ticks(pid):
    fields = stat_fields(pid)
    return int(fields[13]) + int(fields[14])  # cutime + cstime: children waited for


def tree(pid):
    """pid and every live process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                children.setdefault(int(stat_fields(int(entry))[1]), []).append(int(entry))
            except (FileNotFoundError, ProcessLookupError, IndexError):
                pass
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def threads_sample(pids):
    """Per live thread of the processes: its on-CPU time in nanoseconds (finer than the clock
    ticks), and how often it went to sleep or was put aside (each such switch costs a wake-up
    later)."""
    sample = {}
    for pid in pids:
        try:
            tasks = os.listdir("/proc/%d/task" % pid)
        except (FileNotFoundError, ProcessLookupError):
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                    run = int(f.read().split()[0])
                with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                    switches = sum(int(line.split()[1]) for line in f if "ctxt_switches:" in line)
                sample[(pid, task)] = (run, switches)
            except (FileNotFoundError, ProcessLookupError):
                pass
    return sample


class CpuWindow:
    """What a process spent between start() and stop(); with whole_tree, also every process
    it started (those that ended meanwhile by the parent's count of waited-for children)."""

    def __init__(self, pid, whole_tree=False):
        self.pid = pid
        self.whole_tree = whole_tree
        self.ticks = self.tree_ticks()
        self.threads = threads_sample(self.pids())
        self.start = now()

    def pids(self):
        return tree(self.pid) if self.whole_tree else [self.pid]

    def tree_ticks(self):
        total = reaped_ticks(self.pid) if self.whole_tree else 0
        for pid in self.pids():
            try:
                total += cpu_ticks(pid)
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total

    def stop(self):
        threads = threads_sample(self.pids())
        self.elapsed = now() - self.start
        self.ticks = self.tree_ticks() - self.ticks
        # threads that ended meanwhile are missing here (utime+stime still holds their time)
        before = self.threads
        self.ns = sum(run - before.get(task, (0, 0))[0] for task, (run, _) in threads.items())
        self.switches = sum(n - before.get(task, (0, 0))[1] for task, (_, n) in threads.items())
        return self

    def share(self):
        """Of one core, in %, by the clock ticks."""
        return 100.0 * self.ticks / CLOCK_TICK / self.elapsed

    def fine_share(self):
        """Of one core, in %, by the threads' run time (finer than the clock ticks)."""
        return self.ns / 1e7 / self.elapsed

    def wakeups(self):
        return self.switches / self.elapsed

    def per_wakeup_us(self):
        return self.ns / 1e3 / self.switches if self.switches else 0.0


def rss_mb(pid, whole_tree=False, leave_out=()):
    """Resident memory in MB (of the whole tree: the sum, shared pages counted in each; less
    the processes whose command name is in leave_out)."""
    total = 0
    for each in tree(pid) if whole_tree else [pid]:
        try:
            with open("/proc/%d/status" % each) as f:
                status = dict(line.split(":", 1) for line in f if ":" in line)
            if status["Name"].strip() not in leave_out:
                total += int(status.get("VmRSS", "0 kB").split()[0])
        except (FileNotFoundError, ProcessLookupError, KeyError):
            pass
    return total / 1024.0


def open_files(pid):
    return len(os.listdir("/proc/%d/fd" % pid))
