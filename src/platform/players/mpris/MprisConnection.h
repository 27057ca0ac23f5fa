// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>

// The one connection to the MPRIS player followed now, which its bridges share. No call waits
// for the player: answers come back through the event loop. A command makes any reading of the
// player's state under way stale (generation()), since it may have left before the command.
class MprisConnection : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<void(const QDBusMessage&)>;

    static inline const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString RootInterface = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    static inline const QString PropertiesInterface =
        QStringLiteral("org.freedesktop.DBus.Properties");
    // an asynchronous call that has had no answer by then means the player hangs
    static constexpr int CallTimeoutMs = 3000;
    // the longest a call made as Mixtalk ends waits
    static constexpr int BlockingTimeoutMs = 250;

    explicit MprisConnection(QDBusConnection bus, QObject* parent = nullptr);

    const QDBusConnection& bus() const { return m_bus; }
    // the bus name of the player followed now; empty while there is none
    const QString& service() const { return m_service; }
    // another player, or none: answers still to come for the one before are dropped
    void follow(const QString& service);

    // a call to the followed player's MPRIS object
    QDBusMessage message(const QString& interface, const QString& method,
                         const QVariantList& arguments = {}) const;
    void call(const QDBusMessage& message, const Reply& reply = {});
    // a command to the player; commandsAnswered() once every command has its answer
    void command(const QDBusMessage& message, const Reply& reply = {});
    // A move that must be silent: left undone when the player plays by the time it arrives
    // (the listener pressed Play before its news came).
    void silentCommand(const QDBusMessage& message);
    // only as Mixtalk ends, when no answer could come back later
    QDBusMessage callAndWait(const QDBusMessage& message);

    bool commandsInFlight() const { return m_commandsInFlight > 0; }
    quint64 generation() const { return m_generation; }

Q_SIGNALS:
    void commandsAnswered();
    // a command had no answer in time
    void noAnswer();

private:
    QDBusConnection m_bus;
    QString m_service;
    int m_commandsInFlight = 0;
    quint64 m_generation = 0;
    // counts the players followed: an answer for one before is dropped
    quint64 m_followed = 0;
};
