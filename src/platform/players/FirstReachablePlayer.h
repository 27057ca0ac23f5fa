// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/Player.h"

#include <memory>
#include <vector>

// Several players in the order they are preferred, seen as the first of them that can be
// reached: Mixtalk's own choice when the user made none.
class FirstReachablePlayer : public Player
{
    Q_OBJECT
public:
    explicit FirstReachablePlayer(std::vector<std::unique_ptr<Player>> players,
                                  QObject* parent = nullptr);

    QString name() const override;
    bool isReachable() const override { return active() != nullptr; }
    QString unreachableReason() const override;
    bool isSettled() const override;

    PlayerStatus status() const override;
    QueueEntry entry() const override;
    std::chrono::steady_clock::time_point changedAt() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void next() override;
    void first() override;
    void stopAfterTrack() override;
    void fadeStop() override;
    QString visualisationUnavailable() const override;
    void toggleVisualisation() override;
    void close() override;

    QStringList startCommand(QString* whyNot) const override;
    QString openCloseUnavailable() const override;
    QString closeQuestion() const override;
    void startedHere() override;

private:
    // the first one that answers; nothing while none does
    Player* active() const;
    // the one that Open starts and whose name is shown while none answers: the first
    Player& preferred() const { return *m_players.front(); }

    std::vector<std::unique_ptr<Player>> m_players;
};
