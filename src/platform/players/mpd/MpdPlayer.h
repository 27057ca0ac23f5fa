// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/ModelledPlayer.h"
#include "platform/players/mpd/MpdAddress.h"
#include "platform/players/mpd/MpdHandles.h"
#include "platform/players/mpd/MpdModesLedger.h"

#include <functional>
#include <vector>

class QSocketNotifier;

// The Music Player Daemon. One connection waits in MPD's idle command, so every change of the
// player, the queue, the options or the volume arrives as an event; another carries the
// commands. The bridge reconnects by itself when MPD comes back.
//
// Stop-after-track: MPD cannot stop at the end of a song. In single mode it pauses at the start
// of the next one, and at the end of the queue it stops with no current song. The bridge asks
// for single mode (oneshot; repeat off, which would make single mode repeat the song) and the
// player model stops MPD where it paused. MPD cannot make an entry current without playing it,
// so Next while stopped moves only the model's cursor, and Play plays that entry.
class MpdPlayer : public ModelledPlayer
{
    Q_OBJECT
public:
    // libmpdclient 2.20 takes the part of a timeout below a second as microseconds, so a
    // timeout is a whole number of seconds
    static constexpr int ConnectTimeoutMs = 1000;
    static constexpr int CommandTimeoutMs = 2000;
    static_assert(ConnectTimeoutMs % 1000 == 0 && CommandTimeoutMs % 1000 == 0);
    static constexpr int RetryIntervalMs = 1000;
    // after a refusal or a timeout, which an immediate retry would not cure
    static constexpr int SlowRetryIntervalMs = 5000;
    // MPD pauses a song it stops at the border at 0 s; a pause later in a song is the user's
    static constexpr qint64 BorderPauseToleranceMs = 1000;

    explicit MpdPlayer(MpdAddress address, QObject* parent = nullptr);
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
    QString unreachableReason() const override { return m_connected ? QString() : m_lastError; }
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
    using Send = std::function<bool(mpd_connection*)>;

    void tryConnect();
    MpdConnection open();
    void disconnectFromMpd(const QString& reason);
    void onIdleReadable();
    // the connection's error, named with the address
    QString failure(mpd_connection* connection) const;

    // reopens the command connection when MPD closed it for being idle too long
    bool ensureCommandConnection();
    // true when the call succeeded; a refusal is cleared and answers false, any other failure
    // ends the connection
    bool succeeded(bool result);
    // sends the commands as one list; an empty list sends nothing
    bool runList(const std::vector<Send>& sends);
    // reads status and current song and reports them to the model
    bool refresh();
    void playEntry(const QueueEntry& entry);
    // the commands that give back the options stop-after-track changed
    std::vector<Send> restoreOptions();
    // puts back what an earlier run that did not end tidily left changed, once per process
    void repairLeftChanges();

    const MpdAddress m_address;
    bool m_connected = false;
    bool m_settled = false;
    QString m_lastError;
    bool m_startedHere = false;
    // commands and status
    MpdConnection m_command;
    // always waiting in idle; its notifier tells of MPD's changes and of its end
    MpdConnection m_idle;
    QSocketNotifier* m_idleNotifier = nullptr;
    QTimer m_retryTimer;
    // commands went to MPD since the last report
    bool m_commandsSent = false;
    int m_retryIntervalMs = RetryIntervalMs;

    // what the last status said besides the snapshot
    int m_volume = -1;
    mpd_single_state m_single = MPD_SINGLE_OFF;
    bool m_repeat = false;
    // options changed for stop-after-track, given back when it ends (also after a reconnect)
    bool m_setOneshot = false;
    bool m_clearedRepeat = false;
    // the same on disk, for the next start should this one not end tidily
    MpdModesLedger m_ledger;
    bool m_checkedLeftChanges = false;
};
