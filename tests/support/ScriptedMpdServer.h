// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// An MPD that answers from a script, for what no real MPD sends: huge or broken tags, numbers
// out of range, an idle that answers at once. It speaks MPD's protocol at its edges as MPD
// does: the greeting, one answer per command ended by "OK" or an "ACK" line, command lists
// (with "list_OK" after each command of an ok-list, and an "ACK" that ends the list), "idle"
// held until "noidle", "close". It listens on a loopback port in a thread of its own, so a
// client that blocks on the thread it was called on is still answered.
class ScriptedMpdServer
{
public:
    struct Script
    {
        // For each command, by its first word ("status", "currentsong", "idle", ...), the
        // answers in turn: the lines before the "OK", or one "ACK ..." line. A command without
        // an answer left ends the script: the server closes every connection and takes no more.
        // An "idle" without one, or with an empty one, waits until "noidle".
        QHash<QByteArray, QList<QByteArray>> answers;
        QByteArray greeting = "OK MPD 0.23.0";
        // every command's answers go round and round instead of running out
        bool endless = false;
    };

    explicit ScriptedMpdServer(Script script);
    ~ScriptedMpdServer();
    ScriptedMpdServer(const ScriptedMpdServer&) = delete;
    ScriptedMpdServer& operator=(const ScriptedMpdServer&) = delete;

    // the loopback port it listens on; 0 when it could not listen
    quint16 port() const { return m_port; }
    // the script ran out and every connection is closed
    bool finished() const;
    // Nothing more happens until the client acts: every command so far is answered and read,
    // and the client waits in idle or has gone. Asked of the sockets themselves, so what the
    // client has sent before the question counts.
    bool quiet() const;
    // how many commands of that name were answered
    int answered(const QByteArray& command) const;

private:
    struct Connection;

    void run();
    void accept();
    // false when the connection ended
    bool read(Connection& connection);
    bool write(Connection& connection);
    void handle(Connection& connection, const QByteArray& line);
    void answerList(Connection& connection);
    // the next answer for a command; nothing when the script ran out
    std::optional<QByteArray> next(const QByteArray& command, bool isIdle);
    void finish();

    Script m_script;
    QHash<QByteArray, qsizetype> m_nextAnswer;
    QHash<QByteArray, int> m_answered;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    bool m_finished = false;
    bool m_everConnected = false;
    std::vector<std::unique_ptr<Connection>> m_connections;
    mutable std::mutex m_mutex;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
