// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The words every player bridge and the player model share.

enum class PlayerStatus { Stopped, Playing, Paused };

// What a queue entry says about its song. Any of them may be empty.
struct SongTags
{
    QString artist;
    QString title;
    // the file or stream, for the name of an untagged song
    QString uri;

    friend bool operator==(const SongTags&, const SongTags&) = default;
};

// One entry of a player's queue.
struct QueueEntry
{
    // from 0; -1: no entry
    int position = -1;
    // tells entries apart where positions shift (MPD's song id, a URL); empty when unknown
    QString key;
    SongTags song;

    bool exists() const { return position >= 0; }
    // the same entry of the queue, also after a move
    bool sameAs(const QueueEntry& other) const
    {
        return exists() && other.exists() &&
               (key.isEmpty() || other.key.isEmpty() ? position == other.position
                                                     : key == other.key);
    }
    friend bool operator==(const QueueEntry&, const QueueEntry&) = default;
};

// What a player reports about itself at one moment.
struct PlayerSnapshot
{
    PlayerStatus status = PlayerStatus::Stopped;
    // the entry under the player's own cursor
    QueueEntry entry;
    // how many entries the queue holds; -1 when the player does not say
    int queueLength = -1;
    // the player goes round to the first entry after the last
    bool repeat = false;
    // how far into the entry playback is
    qint64 elapsedMs = 0;
    // the player left the entry before this one well before its end: a skip, not the end of a
    // song (told by bridges whose player has no stop-after of its own)
    bool skippedHere = false;

    friend bool operator==(const PlayerSnapshot&, const PlayerSnapshot&) = default;
};

// Something the player model asks a bridge to have its player do.
struct PlayerAction
{
    enum Kind {
        // play `entry` from its start
        PlayEntry,
        PauseOrResume,
        // the player's own next, while it plays
        Skip,
        // stop where it is
        Stop,
        // a stop that keeps the player's queue: pause at the start of the entry under the
        // player's cursor (for players whose stop forgets the queue, and for the hold at the
        // start of the next song)
        Hold,
        // make `entry` the player's current one without a sound; bridges that cannot leave
        // the move to the next PlayEntry
        MoveTo,
        // the player's own stop after the entry now playing, on and off
        ArmStopAfter,
        DisarmStopAfter,
    };
    Kind kind;
    QueueEntry entry;

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

// How a player carries out what the DJ needs of it.
struct PlayerTraits
{
    // The player stops by itself at the end of an armed entry. Without it the model holds the
    // player at the start of the next entry as soon as it gets there.
    bool stopsAfterTrack = true;
    // The player's stop keeps its queue and cursor. Without it every stop is a hold.
    bool stopKeepsQueue = true;
    // While armed, a pause this close to the start of another entry is the player's way of
    // stopping after the track (MPD's single mode); 0: none
    qint64 borderPauseMs = 0;
};
