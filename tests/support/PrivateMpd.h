// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TempFolder.h"

#include <QString>
#include <QStringList>

// A Music Player Daemon of the test's own, run by scripts/private-mpd in a scratch folder on a
// free loopback port: null output with a software mixer, five tagged songs (of two seconds
// unless set) in the queue, stopped. It is stopped when the fixture ends.
class PrivateMpd
{
public:
    static constexpr int SongCount = 5;

    PrivateMpd();
    ~PrivateMpd();
    PrivateMpd(const PrivateMpd&) = delete;
    PrivateMpd& operator=(const PrivateMpd&) = delete;

    // why no MPD can run here (for a skip); empty when it can
    static QString unavailable();

    // before start(): a password without which clients may do nothing (letters and digits)
    void setPassword(const QString& password) { m_password = password; }
    // before start(): how long MPD keeps a silent client, in seconds
    void setIdleTimeout(int seconds) { m_idleTimeoutSeconds = seconds; }
    // before start(): how long each song lasts
    void setSongSeconds(int seconds) { m_songSeconds = seconds; }
    // before start(): MPD keeps its queue and state in a state file, so that a start after
    // stop() finds them as they were
    void keepState() { m_keepState = true; }

    // starts it, or starts it again after stop() on the same port with the queue filled anew
    // (unless it keeps its state); false with the reason in error()
    bool start();
    // SIGTERM, and waits for the end
    void stop();

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    // the local socket it also listens on
    QString socketPath() const { return m_folder.filePath(QStringLiteral("socket")); }
    // the folder of its music, configuration and log
    QString folder() const { return m_folder.path(); }
    QString error() const { return m_error; }
    // the running daemon's process id; 0 while none runs
    qint64 pid() const;

    // One protocol command on a connection of its own, after the password when there is one:
    // the answer's lines without the final "OK"; a refusal ends with its "ACK ..." line;
    // empty when MPD cannot be reached.
    QStringList command(const QByteArray& line) const;
    // the value of one "key: value" line of a command's answer, such as status's "state"
    QString value(const QByteArray& line, const QString& key) const;

private:
    bool runScript(const QStringList& arguments);

    TempFolder m_folder;
    quint16 m_port = 0;
    bool m_started = false;
    QString m_password;
    int m_idleTimeoutSeconds = 60;
    int m_songSeconds = 2;
    bool m_keepState = false;
    QString m_error;
};
