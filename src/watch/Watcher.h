// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "talk/Transition.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class WinampLink;
struct Services;
struct SettingsState;
struct WatchState;

// The DJ's heartbeat: Timer1 polls the player, notices song changes, has the player stop at
// the end of every song while the DJ is active, and hands each transition to the talk engine.
class Watcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int PlayerFoundIntervalMs = 500;
    static constexpr int PlayerMissingIntervalMs = 2000;
    // the pause that lets the player settle on a new caption before it is read
    static constexpr double SettleSeconds = 0.3;

    // settings: the first tick ends the start-up phase; transition: what a song change talks
    // about and with
    Watcher(WatchState& watch, SettingsState& settings, const Transition& transition,
            Services& services);

    void Timer1_Timer();
    // The player reported a change: tick now, exactly as if Timer1 had fired early. changedAt:
    // when the player's bridge heard of it
    void playerChanged(
        std::chrono::steady_clock::time_point changedAt = std::chrono::steady_clock::now());

    QTimer Timer1;

private:
    void followPlayingSong(WinampLink& winamp, bool settled);
    void nextSong(WinampLink& winamp);
    // a test where no song can be found: someone's song
    void talkWithoutASong();
    void showPlayerMissing();
    double settleSecondsLeft() const;

    WatchState& m_watch;
    SettingsState& m_settings;
    Transition m_transition;
    Services& m_services;
    // while a tick answers a change the player reported: when its bridge heard of it
    std::optional<std::chrono::steady_clock::time_point> m_changeHeardAt;
};
