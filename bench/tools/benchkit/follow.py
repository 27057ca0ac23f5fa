# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""MPD's songs as MPD reports them, followed on an "idle player" connection."""

import select

from benchkit import now
from benchkit.mpd import MpdConnection


class MpdFollower:
    """When each queued song (by position) began to play and when MPD left it: `ends` holds
    the songs that stopped or paused at their end (the stop-after-track a DJ asks for),
    `ran_on` the songs that ran straight into the next one (with the moment of the change) and
    `stops` the moment MPD was stopped after such an end."""

    def __init__(self, port):
        self.idle = MpdConnection(port)
        self.ends, self.ran_on, self.starts, self.stops = {}, {}, {}, {}
        self.playing = None  # (song id, position) while MPD plays
        self.look(now())
        self.idle.send("idle player")

    def look(self, seen):
        status = self.idle.values("status")
        state = status.get("state")
        song = (status.get("songid"), int(status.get("song", -1)))
        if self.playing and state == "play" and song[0] != self.playing[0]:
            self.ran_on[self.playing[1]] = seen
        elif self.playing and state != "play":
            self.ends[self.playing[1]] = seen
        if state == "play":
            if song[1] not in self.starts:
                self.starts[song[1]] = seen
            self.playing = song
        else:
            self.playing = None
            last_end = max(self.ends) if self.ends else None
            if state == "stop" and last_end is not None and last_end not in self.stops:
                self.stops[last_end] = seen

    def pump(self, wait):
        """Takes what MPD reported within `wait` seconds."""
        ready, _, _ = select.select([self.idle.sock], [], [], wait)
        if ready:
            seen = now()
            self.idle.answer()
            self.look(seen)
            self.idle.send("idle player")

    def left(self, position):
        """When MPD left the song at `position`, either way, or None."""
        return self.ends.get(position, self.ran_on.get(position))

    def close(self):
        self.idle.close()
