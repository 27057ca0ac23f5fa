// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerWindow.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/players/mpd/MpdAddress.h"
#include "platform/players/mpd/MpdHandles.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QSocketNotifier;

// The Music Player Daemon as a player window of class "Winamp v1.x". The window is in the
// table exactly while MPD answers; the bridge reconnects by itself when MPD comes back. It
// answers the player's messages with the player model the DJ was written for: stop-after-track
// leaves the player stopped on the song that ended, next while stopped moves on without playing,
// play plays the current entry from its start.
class MpdBridge : public QObject, public PlayerWindow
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
    static constexpr int FadeDurationMs = 2000;

    MpdBridge(PlayerWindowTable& table, MpdAddress address, QObject* parent = nullptr);
    ~MpdBridge() override;
    MpdBridge(const MpdBridge&) = delete;
    MpdBridge& operator=(const MpdBridge&) = delete;

    QString className() const override;
    qint32 handleMessage(quint32 message, quint32 wParam, qint32 lParam) override;
    QString caption() const override;

    const MpdAddress& address() const { return m_address; }
    // the window is in the table
    bool isConnected() const { return m_handle != 0; }
    WindowHandle handle() const { return m_handle; }
    // why MPD could not be reached or the connection ended; empty while connected
    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    // MPD reported a change of its player, queue or options, or the window came or went.
    // Always emitted from the event loop, never from inside handleMessage.
    void playerChanged();

private:
    using Send = std::function<bool(mpd_connection*)>;

    // what the last status said
    struct Snapshot
    {
        mpd_state state = MPD_STATE_UNKNOWN;
        int songPosition = -1;
        int songId = -1;
        int nextPosition = -1;
        unsigned elapsedMs = 0;
        unsigned queueLength = 0;
        int volume = -1;
        mpd_single_state single = MPD_SINGLE_OFF;
        bool repeat = false;
    };

    void tryConnect();
    MpdConnection open();
    void disconnectFromMpd(const QString& reason);
    void onIdleReadable();
    void notifyChanged();
    // the connection's error, named with the address
    QString failure(mpd_connection* connection) const;

    // reopens the command connection when MPD closed it for being idle too long
    bool ensureCommandConnection();
    // true when the call succeeded; a refusal is cleared and answers false, any other failure
    // ends the connection
    bool succeeded(bool result);
    // sends the commands as one list; an empty list sends nothing
    bool runList(const std::vector<Send>& sends);
    // reads status and current song, and the caption with them
    bool refresh();
    // refresh, then carry out a stop-after-track whose song has ended
    bool sync();
    std::optional<int> positionOfSong(int songId);

    qint32 status();
    void play();
    void pause();
    void stop();
    void next();
    void stopAfterTrack();
    void fadeStop();
    void fadeStep();
    void close();

    // the commands that give back the options stop-after-track changed
    std::vector<Send> restoreOptions();
    void disarm();
    bool stopOnEndedSong();
    // ends a fade in progress and puts the volume back
    std::vector<Send> restoreVolume();

    PlayerWindowTable& m_table;
    const MpdAddress m_address;
    WindowHandle m_handle = 0;
    QString m_lastError;
    // commands and status
    MpdConnection m_command;
    // always waiting in idle; its notifier tells of MPD's changes and of its end
    MpdConnection m_idle;
    QSocketNotifier* m_idleNotifier = nullptr;
    QTimer m_retryTimer;
    QTimer m_notifyTimer;
    int m_retryIntervalMs = RetryIntervalMs;

    Snapshot m_now;
    QString m_caption;

    // stop-after-track is requested for the song with this id
    bool m_armed = false;
    int m_armedSongId = -1;
    QString m_armedCaption;
    // options changed for stop-after-track, given back when it ends (also after a reconnect)
    bool m_setOneshot = false;
    bool m_clearedRepeat = false;
    // After stop-after-track MPD stands, stopped, on the entry after the song that ended (or on
    // none at the end of the queue); the window shows the song that ended until next.
    bool m_holding = false;
    int m_heldSongId = -1;
    int m_heldOnSongId = -1;
    QString m_heldCaption;

    QTimer m_fadeTimer;
    QElapsedTimer m_fadeClock;
    // the volume from before the fade, until it is put back (-1: none)
    int m_fadeVolume = -1;
};
