// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerModel.h"

#include <limits>

PlayerModel::PlayerModel(PlayerTraits traits, EntryLookup lookup)
    : m_traits(traits), m_lookup(std::move(lookup))
{}

void PlayerModel::reset()
{
    *this = PlayerModel(m_traits, std::move(m_lookup));
}

std::optional<QueueEntry> PlayerModel::entryAt(int position) const
{
    if (position < 0 || (m_seen.queueLength >= 0 && position >= m_seen.queueLength))
        return std::nullopt;
    if (m_seen.entry.position == position)
        return m_seen.entry;
    return m_lookup ? m_lookup(position) : std::nullopt;
}

std::optional<QueueEntry> PlayerModel::entryAfter(int position) const
{
    if (position == std::numeric_limits<int>::max())
        return std::nullopt;
    return entryAt(position + 1);
}

PlayerModel::Actions PlayerModel::observe(const PlayerSnapshot& seen)
{
    const PlayerSnapshot before = m_seenAny ? m_seen : PlayerSnapshot{};
    const bool firstReport = !m_seenAny;
    m_seen = seen;
    m_seenAny = true;
    if (m_pausedAsStop && seen.status != PlayerStatus::Paused)
        m_pausedAsStop = false;
    if (seen.status != PlayerStatus::Stopped)
        m_playerMovedOn = false;

    if (m_armed)
        return observeArmed(seen);
    if (m_holding) {
        // the hold lasts until the player plays again, whoever starts it
        const bool playsAgain = seen.status == PlayerStatus::Playing ||
                                (seen.status == PlayerStatus::Paused && !m_pausedAsStop);
        if (!playsAgain)
            return {};
        m_holding = false;
    }
    if (firstReport) {
        m_cursor = seen.entry;
        m_status = seen.status;
        return {};
    }
    // A player that tells no queue shows only the song it is about to play: one it shows while
    // still stopped (Strawberry announces the song before its Play) is where the DJ's next
    // move goes, not a place to move on from.
    if (seen.queueLength < 0 && seen.status == PlayerStatus::Stopped &&
        before.status == PlayerStatus::Stopped && seen.entry.exists() &&
        !seen.entry.sameAs(before.entry) && !seen.entry.sameAs(m_cursor))
        m_playerMovedOn = true;
    follow(before, seen);
    return {};
}

// The DJ sees what the player shows, except for a silent move of the DJ's own that the player
// has not taken part in: a stopped player whose entry and state did not change keeps the cursor.
void PlayerModel::follow(const PlayerSnapshot& before, const PlayerSnapshot& seen)
{
    m_status = m_pausedAsStop ? PlayerStatus::Stopped : seen.status;
    const bool moved = seen.entry.exists() != before.entry.exists() ||
                       (seen.entry.exists() && (!seen.entry.sameAs(before.entry) ||
                                                seen.entry.position != before.entry.position));
    const bool changed = moved || seen.status != before.status;
    if (seen.status != PlayerStatus::Stopped || changed) {
        const bool ranOffTheEnd = seen.status == PlayerStatus::Stopped && !seen.entry.exists() &&
                                  before.status != PlayerStatus::Stopped && before.entry.exists();
        m_cursor = seen.entry;
        m_pastEnd = ranOffTheEnd || (m_pastEnd && !seen.entry.exists());
        return;
    }
    if (seen.entry.sameAs(m_cursor))
        m_cursor = seen.entry; // its tags may have come later
    if (seen.queueLength == 0 || (seen.queueLength > 0 && m_cursor.position >= seen.queueLength))
        m_cursor = {};
    if (seen.queueLength == 0)
        m_pastEnd = false; // a new queue starts from its top
}

PlayerModel::Actions PlayerModel::observeArmed(const PlayerSnapshot& seen)
{
    const bool onArmed = seen.entry.sameAs(*m_armed);
    if (onArmed && seen.status != PlayerStatus::Stopped) {
        m_armed = seen.entry;
        m_cursor = seen.entry;
        m_status = m_pausedAsStop ? PlayerStatus::Stopped : seen.status;
        return {};
    }
    if (seen.status == PlayerStatus::Stopped) {
        // the player stopped after the song, on the next entry, on none at the end of the queue,
        // or on the song itself when someone stopped it early (which counts as its end)
        return beginHold();
    }
    const bool borderPause = m_traits.borderPauseMs > 0 && seen.status == PlayerStatus::Paused &&
                             seen.elapsedMs <= m_traits.borderPauseMs;
    if (borderPause) {
        // the pause is the hold: MPD already stands where its own order goes on
        m_pausedAsStop = true;
        return beginHold();
    }
    if (!m_traits.stopsAfterTrack && !seen.skippedHere) {
        // the player went on to the next entry by itself: hold it at that entry's start
        beginHold();
        m_pausedAsStop = true;
        return {{PlayerAction::Hold, seen.entry}};
    }
    // a song picked by hand while armed: the player stops after that one instead, armed again
    // since a player may drop its stop-after with the change (Audacious does)
    m_armed = seen.entry;
    m_cursor = seen.entry;
    m_status = seen.status;
    if (!m_traits.stopsAfterTrack)
        return {};
    return {{PlayerAction::ArmStopAfter, seen.entry}};
}

// The armed song has ended: the cursor shows it, stopped, and the player gives back what the
// stop-after changed.
PlayerModel::Actions PlayerModel::beginHold()
{
    m_cursor = *m_armed;
    m_holding = true;
    m_pastEnd = false;
    m_status = PlayerStatus::Stopped;
    return disarm();
}

PlayerModel::Actions PlayerModel::disarm()
{
    if (!m_armed)
        return {};
    m_armed.reset();
    if (!m_traits.stopsAfterTrack)
        return {};
    return {{PlayerAction::DisarmStopAfter, {}}};
}

PlayerModel::Actions PlayerModel::play()
{
    std::optional<QueueEntry> target = m_cursor;
    if (!m_cursor.exists())
        target = entryAt(0);
    if (!target)
        return {};
    Actions actions = disarm();
    m_holding = false;
    m_pastEnd = false;
    m_pausedAsStop = false;
    m_playerMovedOn = false;
    m_cursor = *target;
    m_status = PlayerStatus::Playing;
    actions.push_back({PlayerAction::PlayEntry, *target});
    return actions;
}

PlayerModel::Actions PlayerModel::pause()
{
    if (m_status == PlayerStatus::Stopped)
        return {};
    m_status = m_status == PlayerStatus::Playing ? PlayerStatus::Paused : PlayerStatus::Playing;
    return {{PlayerAction::PauseOrResume, m_cursor}};
}

PlayerModel::Actions PlayerModel::stop()
{
    Actions actions = disarm();
    const bool playerStopped = m_seen.status == PlayerStatus::Stopped || m_pausedAsStop;
    if (m_status == PlayerStatus::Stopped && playerStopped)
        return actions;
    m_status = PlayerStatus::Stopped;
    if (m_traits.stopKeepsQueue) {
        actions.push_back({PlayerAction::Stop, m_cursor});
    } else {
        m_pausedAsStop = true;
        actions.push_back({PlayerAction::Hold, m_cursor});
    }
    return actions;
}

PlayerModel::Actions PlayerModel::next()
{
    if (m_status != PlayerStatus::Stopped) {
        Actions actions = disarm();
        actions.push_back({PlayerAction::Skip, m_cursor});
        if (const auto following = entryAfter(m_cursor.position))
            m_cursor = *following;
        return actions;
    }
    if (m_playerMovedOn) {
        m_playerMovedOn = false;
        return {};
    }
    if (m_holding) {
        m_holding = false;
        const QueueEntry& standsOn = m_seen.entry;
        if (standsOn.exists() && !standsOn.sameAs(m_cursor)) {
            // the player already stands on the entry after the song that ended
            m_cursor = standsOn;
            return {};
        }
        if (!standsOn.exists()) {
            // the queue ran out with the song that ended
            if (m_seen.repeat) {
                if (const auto top = entryAt(0))
                    return moveTo(*top);
            }
            m_cursor = {};
            m_pastEnd = true;
            return {};
        }
    }
    return advance();
}

PlayerModel::Actions PlayerModel::advance()
{
    const int from = m_cursor.position;
    if (from < 0 && m_pastEnd && !m_seen.repeat)
        return {};
    if (auto entry = from < 0 ? entryAt(0) : entryAfter(from))
        return moveTo(*entry);
    if (from >= 0 && m_seen.repeat) {
        if (auto top = entryAt(0))
            return moveTo(*top);
    }
    if (from >= 0) {
        m_cursor = {};
        m_pastEnd = true;
    }
    return {};
}

PlayerModel::Actions PlayerModel::moveTo(const QueueEntry& entry)
{
    m_cursor = entry;
    m_pastEnd = false;
    m_playerMovedOn = false;
    return {{PlayerAction::MoveTo, entry}};
}

PlayerModel::Actions PlayerModel::first()
{
    const auto top = entryAt(0);
    if (!top)
        return {};
    m_holding = false;
    m_playerMovedOn = false;
    if (m_status == PlayerStatus::Stopped)
        return moveTo(*top);
    Actions actions = disarm();
    m_cursor = *top;
    m_pastEnd = false;
    actions.push_back({PlayerAction::PlayEntry, *top});
    return actions;
}

PlayerModel::Actions PlayerModel::stopAfterTrack()
{
    if (m_status == PlayerStatus::Stopped || !m_cursor.exists())
        return {};
    const bool already = m_armed && m_armed->sameAs(m_cursor);
    m_armed = m_cursor;
    if (already || !m_traits.stopsAfterTrack)
        return {};
    return {{PlayerAction::ArmStopAfter, m_cursor}};
}
