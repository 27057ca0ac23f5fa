#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""A talking DJ done the plain way, for bench/run to compare against: it looks at MPD's status
every 500 ms. While a new song plays it asks MPD to stop after it (single oneshot, which
leaves MPD paused at the start of the next song); once MPD is found stopped or paused it
stops it, waits 0.3 s, has espeak-ng say a comment about the song that comes next, waits for
the words to end, plays that song and asks again to stop after it.

  polling-500ms.py PORT [--silent]

MPD on 127.0.0.1:PORT; --silent says nothing. With BENCH_LOG set, the moment each espeak-ng
starts is appended to that file ("EPOCHSECONDS speak WORDS")."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from benchkit.mpd import MpdConnection  # noqa: E402

TICK_S = 0.5
SETTLE_S = 0.3
COMMENTS = ("Here is %s.", "Now %s.")


def speak(words):
    log = os.environ.get("BENCH_LOG")
    if log:
        with open(log, "a") as f:
            f.write("%.6f speak %s\n" % (time.time(), words))
    subprocess.run(["espeak-ng", words])


def main():
    port = int(sys.argv[1])
    silent = "--silent" in sys.argv[2:]
    mpd = MpdConnection(port, timeout=None)
    seen_playing = None  # the song id last seen playing
    stop_requested = False  # set by a talk: the song it started needs no second request
    said = 0
    while True:
        status = mpd.values("status")
        if status.get("state") == "play":
            if status.get("songid") != seen_playing:
                seen_playing = status.get("songid")
                time.sleep(SETTLE_S)
                if stop_requested:
                    stop_requested = False
                else:
                    mpd.command("single oneshot")
        elif "song" in status or seen_playing is None:
            # the song has ended (or nothing played yet): MPD waits at the next one
            mpd.command("stop")
            time.sleep(SETTLE_S)
            position = status.get("song", "0")
            title = mpd.values("playlistinfo %s" % position).get("Title", "")
            if not silent:
                speak(COMMENTS[said % len(COMMENTS)] % title)
                said += 1
            mpd.command("play %s" % position)
            mpd.command("single oneshot")
            stop_requested = True
        time.sleep(TICK_S)


if __name__ == "__main__":
    main()
