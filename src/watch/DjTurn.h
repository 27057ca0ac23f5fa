// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Task.h"
#include "talk/Transition.h"

#include <QString>

#include <chrono>
#include <optional>

struct Services;
struct WatchState;

// The DJ's turn, from the end of a song to the music playing again: the player moves to the
// next entry and settles, the DJ talks, the song starts. One runs at a time. The listener's
// buttons meanwhile are requests the turn reads each time it goes on after a wait (see
// PlayerState::Requests): Stop, Fade and Deactivate end it with the music stopped, Play cuts
// the words and plays, Next moves on one entry, Pause keeps the music waiting after the words.
class DjTurn
{
public:
    // the pause that lets the player settle on a new entry before it is read
    static constexpr double SettleSeconds = 0.3;

    DjTurn(WatchState& watch, const Transition& transition, Services& services);

    // The player has stopped: at the end of a song, or by the user's hand. changeHeardAt: when
    // the player's bridge heard of the stop, which counts towards the settle time.
    Task run(std::optional<std::chrono::steady_clock::time_point> changeHeardAt);
    // a test where no song can be found: someone's song
    Task talkWithoutASong();
    // A new song plays, whose caption was read a settle time ago: it is parsed, becomes the
    // song the next transition follows, and gets a stop at its end unless the DJ asked for
    // that already.
    void followSong(const QString& caption);

private:
    enum class Moved {
        NewSong,
        NoNewSong,
        // the listener started a song while the player settled: it is no transition
        ListenerPlays,
        // the DJ was switched off meanwhile
        DjOff,
    };

    // the next entry becomes current without a sound and settles
    Task moveOn(double settleSeconds, Moved& moved);
    // what the listener asked after the words: a next entry, a wait, or the music at once
    Task finish();
    void acceptSong(const QString& caption);

    WatchState& m_watch;
    Transition m_transition;
    Services& m_services;
};
