# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""One DJ over a queue of songs in a private MPD that plays to a sink of a private sound
server, followed until the DJ has taken the songs through their changes."""

import os

from benchkit import now
from benchkit.follow import MpdFollower
from benchkit.mpd import PrivateMpd

MUSIC_SINK = "bench-music"
SPEECH_SINK = "bench-speech"
SINKS = {MUSIC_SINK: "Music", SPEECH_SINK: "Speech"}
# the bench's own loop: fine enough to see MPD and the trace within a few ms, coarse enough to
# leave the two cores to the DJ
POLL_S = 0.002


class DjStopped(Exception):
    pass


class Session:
    """songs of `seconds` to `seconds` + 0.5 queued in a stopped MPD (the DJ starts the first
    itself): a DJ that looks at the player now and then finds their ends at every moment of its
    cycle, as it would with real songs. The MPD uses mpd_folder, so the songs are made once for
    every session of a bench. Without a sound server MPD plays to a null output and the DJ is
    silent."""

    def __init__(self, dj, folder, mpd_folder, sound, songs, seconds, silent, character_stays=True):
        self.dj = dj
        self.mpd = PrivateMpd(
            mpd_folder, songs, seconds, sound, MUSIC_SINK if sound else None, spread=True
        )
        self.follower = MpdFollower(self.mpd.port)
        self.running = None
        try:
            self.running = dj.start(
                os.path.join(folder, dj.key), self.mpd, sound, silent, character_stays
            )
        except BaseException:
            self.close()
            raise

    def follow(self, until, timeout, on_song=None):
        """Follows MPD and the DJ until until() holds; on_song(position) is called once for
        each song, once it has played for half a second."""
        deadline = now() + timeout
        told = set()
        while not until():
            if now() > deadline:
                raise DjStopped("%s took more than %.0f s" % (self.dj.name, timeout))
            if not self.running.alive():
                raise DjStopped("%s ended by itself" % self.dj.name)
            self.follower.pump(POLL_S)
            self.running.poll()
            if on_song:
                for position, started in list(self.follower.starts.items()):
                    if position not in told and now() - started > 0.5:
                        told.add(position)
                        on_song(position)
        self.running.poll()

    def played(self, position, after_s=1.0):
        """True once the song at position has played for after_s seconds."""
        started = self.follower.starts.get(position)
        return started is not None and now() - started > after_s

    def close(self):
        if self.running:
            self.running.stop()
        self.follower.close()
        self.mpd.stop()
