// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "talk/Transition.h"
// moc reads no coroutine header
#ifndef Q_MOC_RUN
#include "common/Task.h"
#include "watch/DjTurn.h"
#include <coroutine>
#endif

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

struct Services;
struct SettingsState;
struct WatchState;

// The DJ's heartbeat: Timer1 polls the player, notices song changes, has the player stop at
// the end of every song while the DJ is active, and hands each song's end to the DJ's turn.
// A tick may wait while events run; no other tick starts until it has ended.
class Watcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int PlayerFoundIntervalMs = 500;
    static constexpr int PlayerMissingIntervalMs = 2000;
    // the pause that lets the player settle on a new caption before it is read
    static constexpr double SettleSeconds = DjTurn::SettleSeconds;

    // settings: the first tick ends the start-up phase; transition: what a song change talks
    // about and with
    Watcher(WatchState& watch, SettingsState& settings, const Transition& transition,
            Services& services);
    // a tick still waiting ends where it stands
    ~Watcher() override;

    void Timer1_Timer();
    // The player reported a change: tick now, exactly as if Timer1 had fired early. changedAt:
    // when the player's bridge heard of it
    void playerChanged(
        std::chrono::steady_clock::time_point changedAt = std::chrono::steady_clock::now());
    // a tick is at work, waiting while events run
    bool isTicking() const { return m_ticking; }

    QTimer Timer1;

private:
    void startTick(std::optional<std::chrono::steady_clock::time_point> changeHeardAt);
    Task tick(std::optional<std::chrono::steady_clock::time_point> changeHeardAt);
    void showPlayerMissing();

    WatchState& m_watch;
    SettingsState& m_settings;
    Transition m_transition;
    Services& m_services;
    DjTurn m_turn;
    bool m_ticking = false;
    // the tick at work while it waits
    std::coroutine_handle<> m_tick;
};
