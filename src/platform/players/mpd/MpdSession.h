// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/mpd/MpdAddress.h"
#include "platform/players/mpd/MpdHandles.h"
#include "platform/players/mpd/MpdModesLedger.h"
#include "platform/players/mpd/MpdRequest.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QSocketNotifier;

// The connections to one MPD, on a thread of their own so that an MPD that answers slowly or
// not at all never holds up the window. One connection waits in MPD's idle command, so every
// change arrives as an event; the other carries the requests and reads the state, in the same
// round trip as the requests it follows. The session reconnects by itself when MPD comes back.
class MpdSession : public QObject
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
    // a real MPD answers idle only when something changed; one that answers more often than
    // this in a second is asked again only after a rest
    static constexpr int IdleAnswersPerSecond = 50;
    static constexpr int IdleRestMs = 100;

    explicit MpdSession(MpdAddress address);
    ~MpdSession() override;
    MpdSession(const MpdSession&) = delete;
    MpdSession& operator=(const MpdSession&) = delete;

public Q_SLOTS:
    // the first try to connect
    void start();
    void carryOut(quint64 batch, const MpdRequests& requests);
    // gives back what stop-after-track changed and closes the connections for good
    void finish();

Q_SIGNALS:
    void reported(const MpdReport& report);

private:
    using Send = std::function<bool(mpd_connection*)>;

    void tryConnect();
    MpdConnection open();
    void disconnectFromMpd(const QString& reason);
    void enterIdle();
    void onIdleReadable();
    QString failure(mpd_connection* connection) const;

    // reopens the command connection when MPD closed it for being idle too long
    bool ensureCommandConnection();
    // true when the call succeeded; a refusal is cleared and answers false, any other failure
    // ends the connection
    bool succeeded(bool result);
    // sends the commands as one list, then reads the state in the same round trip
    bool runAndRead(const std::vector<Send>& sends);
    bool read() { return runAndRead({}); }
    void sendsFor(const MpdRequest& request, std::vector<Send>& sends);
    // the commands that give back the options stop-after-track changed
    std::vector<Send> restoreOptions();
    // puts back what an earlier run that did not end tidily left changed, once per session
    void repairLeftChanges();
    // heardAt: when the news of this state arrived
    void report(std::chrono::steady_clock::time_point heardAt = std::chrono::steady_clock::now());

    const MpdAddress m_address;
    bool m_connected = false;
    bool m_finished = false;
    QString m_lastError;
    MpdConnection m_command;
    MpdConnection m_idle;
    QSocketNotifier* m_idleNotifier = nullptr;
    // children, so that they move to the session's thread with it
    QTimer m_retryTimer{this};
    int m_retryIntervalMs = RetryIntervalMs;
    QTimer m_idleRestTimer{this};
    QElapsedTimer m_idleWindow;
    int m_idleAnswersInWindow = 0;

    // MPD as last read
    PlayerSnapshot m_seen;
    std::vector<QueueEntry> m_queueEntries;
    MpdQueue m_queue;
    unsigned m_queueVersion = 0;
    int m_volume = -1;
    mpd_single_state m_single = MPD_SINGLE_OFF;
    bool m_repeat = false;
    quint64 m_batchesDone = 0;

    // options changed for stop-after-track, given back when it ends (also after a reconnect)
    bool m_setSingle = false;
    bool m_clearedRepeat = false;
    // the same on disk, for the next start should this one not end tidily
    MpdModesLedger m_ledger;
    bool m_checkedLeftChanges = false;
};
