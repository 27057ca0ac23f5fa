// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/Player.h"
#include "platform/players/PlayerModel.h"

#include <QElapsedTimer>
#include <QTimer>

// A player whose bridge reports what its player does and carries out what the player model
// asks; the model in between gives the DJ the player it was written for. The fade is the
// same for every bridge: the player's own volume lowered step by step.
class ModelledPlayer : public Player
{
    Q_OBJECT
public:
    static constexpr int FadeDurationMs = 2000;
    static constexpr int FadeStepMs = 50;

    PlayerStatus status() const override { return m_model.status(); }
    QueueEntry entry() const override { return m_model.entry(); }
    std::chrono::steady_clock::time_point changedAt() const override { return m_changedAt; }
    void play() override;
    void pause() override;
    void stop() override;
    void next() override;
    void first() override;
    void stopAfterTrack() override;
    void fadeStop() override;

protected:
    ModelledPlayer(PlayerTraits traits, QObject* parent);

    // the player reported its state, which shows every command carried out so far; heardAt:
    // when the bridge read it
    void report(const PlayerSnapshot& seen,
                std::chrono::steady_clock::time_point heardAt = std::chrono::steady_clock::now());
    // the player went away: the model starts afresh with its next report
    void lost();
    // another kind of player behind the same bridge: the model starts afresh
    void setTraits(PlayerTraits traits);
    // changed() from the event loop, once however often it is asked for before
    void notifyChanged();
    const PlayerModel& model() const { return m_model; }
    bool fading() const { return m_fadeTimer.isActive(); }
    // ends a fade and puts the volume back
    void endFade();

    virtual void carryOut(const PlayerAction& action) = 0;
    // after the actions of one command or report: a bridge reads the player's state again
    virtual void actionsDone() {}
    // the entry at a position of the queue, when there is one
    virtual std::optional<QueueEntry> entryAt(int position) = 0;
    // the player's volume from 0 to 100; nothing where it has none
    virtual std::optional<int> volume() const = 0;
    virtual void setVolume(int percent) = 0;

private:
    void run(const PlayerModel::Actions& actions);
    void fadeStep();

    PlayerModel m_model;
    std::chrono::steady_clock::time_point m_changedAt = std::chrono::steady_clock::now();
    QTimer m_notifyTimer;
    QTimer m_fadeTimer;
    QElapsedTimer m_fadeClock;
    // the volume from before the fade, until it is put back; -1: none
    int m_fadeVolume = -1;
};
