// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/ModelledPlayer.h"

#include <QList>

// A player with a queue of songs that behaves as Audacious does at its edges, under the real
// player model: its stop-after-track stops with the cursor already on the next entry, the end
// of the queue leaves it on no entry, Next while stopped moves silently, Play plays the entry
// from its start. Time moves only when the test ends a song. It reports every change at once.
class SimulatedPlayer : public ModelledPlayer
{
    Q_OBJECT
public:
    // "Artist - Title" each
    explicit SimulatedPlayer(const QStringList& songs);

    QString name() const override { return QStringLiteral("the simulated player"); }
    bool isReachable() const override { return m_running; }
    QString unreachableReason() const override
    {
        return m_running ? QString() : QStringLiteral("it was closed");
    }
    QString visualisationUnavailable() const override { return {}; }
    void close() override;

    // the song now playing comes to its end
    void endSong();
    // the user's own hand in the player
    void userPlays(int position);
    void userStops();
    void setRepeat(bool repeat);

    // positions whose playback started, in order
    QList<int> played;
    PlayerStatus playerStatus() const { return m_status; }
    int playerPosition() const { return m_position; }
    bool stopAfterArmed() const { return m_stopAfter; }
    bool closed() const { return !m_running; }

protected:
    void carryOut(const PlayerAction& action) override;
    void actionsDone() override { reportNow(); }
    std::optional<QueueEntry> entryAt(int position) override;
    std::optional<int> volume() const override { return m_volume; }
    void setVolume(int percent) override { m_volume = percent; }

private:
    void start(int position);
    void reportNow();

    QList<SongTags> m_songs;
    PlayerStatus m_status = PlayerStatus::Stopped;
    int m_position = -1;
    bool m_repeat = false;
    bool m_stopAfter = false;
    bool m_running = true;
    int m_volume = 100;
};
