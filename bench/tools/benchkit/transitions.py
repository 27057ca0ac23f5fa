# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""The moments of each change of song, as heard on the sinks: music on one, speech on the
other. MPD's own reports only say which stretch of music is which song."""

# MPD reports a song's end from 0 to 30 ms after its last sample when it stops there, and
# announces the next song some 250 ms before its first sample when one runs into the next
MATCH_BEFORE_S = 1.0
MATCH_AFTER_S = 0.5
# speech that starts this much before a song's end is still about the next song: a DJ that
# reacts to MPD's announcement can start talking before the last samples are heard
EARLY_S = 1.0
# pauses between words are shorter: a longer silence ends what was said
UTTERANCE_PAUSE_S = 0.4


def song_ends(music, follower, transitions):
    """{position: index of the music run that ends the song at that position}, matched to the
    moment MPD left the song."""
    found = {}
    for position in range(transitions):
        left = follower.left(position)
        if left is None:
            continue
        near = [
            (abs(end - left), index)
            for index, (_, end) in enumerate(music.runs)
            if left - MATCH_BEFORE_S <= end <= left + MATCH_AFTER_S
        ]
        if near:
            found[position] = min(near)[1]
    return found


def utterances(runs):
    """Sounding runs joined into (start, end) of whole utterances."""
    joined = []
    for start, end in runs:
        if joined and start - joined[-1][1] < UTTERANCE_PAUSE_S:
            joined[-1] = (joined[-1][0], max(end, joined[-1][1]))
        else:
            joined.append((start, end))
    return joined


def analyse(music, speech, follower, running, transitions, silent, animation_lengths=None):
    """One dict per change of song that was heard whole: the song's end and the next song's
    first sample, and when spoken the first and last speech between them (speech that goes on
    over the next song included), the DJ's request to speak and the animation it played."""
    ends = song_ends(music, follower, transitions)
    spoken = utterances(speech.runs)
    speaks = running.speaks()
    animations = running.animations()
    found = []
    for position, index in sorted(ends.items()):
        if index + 1 >= len(music.runs):
            continue
        end = music.runs[index][1]
        start = music.runs[index + 1][0]
        # the next song may be heard in pieces when the machine is busy: its end is its own
        following = ends.get(position + 1)
        next_end = music.runs[following][1] if following is not None else float("inf")
        item = {
            "position": position,
            "song_end": end,
            "music_again": start,
            "reported_end": follower.left(position),
        }
        if silent:
            # as MPD reports it: the DJ's own part, without the sound path's latency
            left, began = follower.ends.get(position), follower.starts.get(position + 1)
            if left is not None and began is not None:
                item["reported_gap"] = began - left
            found.append(item)
            continue
        window = (end - EARLY_S, next_end - EARLY_S)
        said = [(s, e) for s, e in spoken if window[0] <= s < window[1]]
        if not said:
            continue
        item["speech_first"] = said[0][0]
        item["speech_last"] = max(e for _, e in said)
        asked = [t for t in speaks if window[0] - EARLY_S <= t < item["speech_first"]]
        if asked:
            item["speak"] = asked[-1]
        played = [name for t, name in animations if window[0] <= t < item["speech_first"]]
        if played and animation_lengths:
            item["animation_ms"] = animation_lengths.get(played[-1], 0)
        found.append(item)
    return found


def figures(items, silent):
    """The figures, in ms, of analysed changes of song."""
    out = {}
    for item in items:
        # MPD's report of the end, after the song's last sample was heard: no DJ acts sooner
        out.setdefault("end_reported", []).append(
            (item["reported_end"] - item["song_end"]) * 1000
        )
        if silent:
            out.setdefault("silent", []).append((item["music_again"] - item["song_end"]) * 1000)
            if "reported_gap" in item:
                out.setdefault("silent_reported", []).append(item["reported_gap"] * 1000)
            continue
        out.setdefault("to_speech", []).append((item["speech_first"] - item["song_end"]) * 1000)
        # speech that starts after the music is back, or goes on over it, leaves no gap
        if item["speech_last"] <= item["music_again"]:
            out.setdefault("speech_to_music", []).append(
                (item["music_again"] - item["speech_last"]) * 1000
            )
        over = item["speech_last"] - max(item["music_again"], item["speech_first"])
        out.setdefault("over_music", []).append(max(0.0, over) * 1000)
        if "speak" in item:
            out.setdefault("to_speak", []).append((item["speak"] - item["song_end"]) * 1000)
            out.setdefault("speak_to_sample", []).append(
                (item["speech_first"] - item["speak"]) * 1000
            )
        if "animation_ms" in item:
            # the settle delay and the animation come before the words by design
            floor = 300.0 + item["animation_ms"]
            out.setdefault("floor_to_speech", []).append(floor)
            out.setdefault("above_floor", []).append(out["to_speech"][-1] - floor)
    return out
