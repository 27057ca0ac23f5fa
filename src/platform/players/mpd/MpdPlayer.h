// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/ModelledPlayer.h"
#include "platform/players/mpd/MpdAddress.h"
#include "platform/players/mpd/MpdRequest.h"

#include <QThread>

#include <optional>

class MpdSession;

// The Music Player Daemon. The connections live in a session on a thread of its own; the
// bridge answers from what the session last reported and hands it the player model's requests
// in batches, so no call of the DJ ever waits for MPD.
//
// Stop-after-track: MPD cannot stop at the end of a song. In single mode it pauses at the start
// of the next one, and at the end of the queue it stops with no current song. The bridge asks
// for single mode (on, never oneshot, which MPD 0.23 cannot read back from its state file;
// repeat off, which would make single mode repeat the song) and the player model leaves MPD
// paused where it went on: a stop would reshuffle MPD's random order. MPD cannot make an entry
// current without playing it, so Next while stopped moves only the model's cursor, and Play
// plays that entry.
class MpdPlayer : public ModelledPlayer
{
    Q_OBJECT
public:
    // MPD pauses a song it stops at the border at 0 s; a pause later in a song is the user's
    static constexpr qint64 BorderPauseToleranceMs = 1000;

    explicit MpdPlayer(MpdAddress address, QObject* parent = nullptr);
    // gives back what the bridge changed in MPD's options before it goes
    ~MpdPlayer() override;
    MpdPlayer(const MpdPlayer&) = delete;
    MpdPlayer& operator=(const MpdPlayer&) = delete;

    // "mpd://..." or an address as MPD_HOST writes it; nothing, with the reason, when malformed
    static std::unique_ptr<Player> create(const QString& text, QString* error);
    // MPD as MPD_HOST and MPD_PORT say
    static std::unique_ptr<Player> createAutomatic(QString* error);

    const MpdAddress& address() const { return m_address; }

    QString name() const override;
    bool isReachable() const override { return m_connected; }
    bool isSettled() const override { return m_settled; }
    QString unreachableReason() const override { return m_connected ? QString() : m_problem; }
    QString visualisationUnavailable() const override;
    // stops the music, gives back what the bridge changed and has MPD end
    void close() override;

    QStringList startCommand(QString* whyNot) const override;
    QString openCloseUnavailable() const override;
    QString closeQuestion() const override;
    void startedHere() override { m_startedHere = true; }

protected:
    void carryOut(const PlayerAction& action) override;
    void actionsDone() override;
    std::optional<QueueEntry> entryAt(int position) override;
    std::optional<int> volume() const override;
    void setVolume(int percent) override;

private:
    void received(const MpdReport& news);
    void rearmAfterRestart();
    // hands the requests gathered so far to the session
    void send();

    const MpdAddress m_address;
    QThread m_thread;
    MpdSession* m_session;
    bool m_connected = false;
    bool m_settled = false;
    QString m_problem;
    bool m_startedHere = false;
    MpdQueue m_queue;
    int m_volume = -1;
    MpdRequests m_batch;
    quint64 m_batchesSent = 0;
    // a stop was asked for since the last report the model saw, and nothing that plays
    bool m_stopUnderWay = false;
    quint64 m_closedAtBatch = 0;
    // the entry stop-after-track was asked for when the connection went, until MPD is back
    std::optional<QueueEntry> m_armedWhenLost;
};
