// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"

#include <functional>
#include <optional>
#include <vector>

// The player the DJ was written for, on top of a real one. The DJ expects stop-after-track to
// leave the player stopped on the song that ended, Next while stopped to move on without a
// sound, Play to play the entry under the cursor from its start, and the queue's end to stay
// the end unless the player repeats. Real players differ: MPD and Audacious stand on the next
// entry when they stop after a track, some players cannot stop after a track at all, mpv's stop
// forgets its queue. The model hides that: it takes the player's reports and the DJ's commands,
// answers what the DJ sees, and tells the bridge what to have the player do. It does no I/O.
class PlayerModel
{
public:
    using Actions = std::vector<PlayerAction>;
    // the entry at a position of the player's queue; nothing when there is none
    using EntryLookup = std::function<std::optional<QueueEntry>(int position)>;

    PlayerModel(PlayerTraits traits, EntryLookup lookup);

    // The player reported its state. A report must show the player after the actions asked of it
    // so far: a bridge holds back reports that may have left before its last command arrived.
    Actions observe(const PlayerSnapshot& seen);
    // the player went away; the next report starts afresh
    void reset();

    // the DJ's commands
    Actions play();
    Actions pause();
    Actions stop();
    Actions next();
    // the first entry of the queue, playing if the player plays
    Actions first();
    Actions stopAfterTrack();

    // what the DJ sees
    PlayerStatus status() const { return m_status; }
    // the song that plays, the one that ended while the model holds it, or the one moved to;
    // none past the end of the queue
    const QueueEntry& entry() const { return m_cursor; }
    bool isArmed() const { return m_armed.has_value(); }
    // the last report
    const PlayerSnapshot& seen() const { return m_seen; }

private:
    Actions observeArmed(const PlayerSnapshot& seen);
    void follow(const PlayerSnapshot& before, const PlayerSnapshot& seen);
    Actions beginHold();
    Actions disarm();
    Actions advance();
    Actions moveTo(const QueueEntry& entry);
    std::optional<QueueEntry> entryAt(int position) const;
    // none after the largest position an int can number
    std::optional<QueueEntry> entryAfter(int position) const;

    PlayerTraits m_traits;
    EntryLookup m_lookup;
    PlayerSnapshot m_seen;
    bool m_seenAny = false;
    PlayerStatus m_status = PlayerStatus::Stopped;
    QueueEntry m_cursor;
    // stop-after-track is asked for this entry
    std::optional<QueueEntry> m_armed;
    // stopped on the song that ended, which the cursor shows; the player itself stands on the
    // entry it reports (the next one, the same one, or none at the end of the queue)
    bool m_holding = false;
    // the cursor went past the last entry: only repeat or first() bring it back
    bool m_pastEnd = false;
    // the player is paused where the model stopped it, or where MPD paused at the border: the
    // DJ sees it stopped
    bool m_pausedAsStop = false;
    // the stopped player showed the song it is about to play, and the cursor follows it: the
    // DJ's next stays there instead of moving on once more
    bool m_playerMovedOn = false;
};
