// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/MprisConnection.h"

#include "platform/players/mpris/MprisReplies.h"

#include <QDBusPendingCallWatcher>

MprisConnection::MprisConnection(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus))
{}

void MprisConnection::follow(const QString& service)
{
    // Callbacks captured before this call hold an older m_followed. Their answers are dropped in
    // call(), so the zeroed count is not decremented by them.
    m_service = service;
    m_commandsInFlight = 0;
    ++m_generation;
    ++m_followed;
}

QDBusMessage MprisConnection::message(const QString& interface, const QString& method,
                                      const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, ObjectPath, interface, method);
    call.setArguments(arguments);
    return call;
}

void MprisConnection::call(const QDBusMessage& message, const Reply& reply)
{
    // The watcher is a child of the connection and is deleted once its answer has been handled.
    // Any call with no answer after CallTimeoutMs finishes with an error.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, reply, followed = m_followed](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (reply && followed == m_followed)
                    reply(finished->reply());
            });
}

void MprisConnection::command(const QDBusMessage& message, const Reply& reply)
{
    ++m_commandsInFlight;
    // Bumping the generation marks any reading already under way as stale.
    ++m_generation;
    call(message, [this, reply](const QDBusMessage& answer) {
        if (reply)
            reply(answer);
        // The count drops only after the caller's reply has run. A command the reply starts is
        // counted first, so commandsAnswered is not emitted between the two.
        m_commandsInFlight = qMax(0, m_commandsInFlight - 1);
        // A timeout emits noAnswer instead of commandsAnswered, even for the last command in
        // flight.
        if (MprisReplies::timedOut(answer))
            Q_EMIT noAnswer();
        else if (m_commandsInFlight == 0)
            Q_EMIT commandsAnswered();
    });
}

void MprisConnection::silentCommand(const QDBusMessage& message)
{
    // The status read is itself a command. The move is therefore counted from the Get through to
    // its own answer.
    command(this->message(PropertiesInterface, QStringLiteral("Get"),
                          {PlayerInterface, QStringLiteral("PlaybackStatus")}),
            [this, message](const QDBusMessage& reply) {
                if (MprisReplies::firstArgument(reply).toString() != u"Playing")
                    command(message);
            });
}

QDBusMessage MprisConnection::callAndWait(const QDBusMessage& message)
{
    // The caller blocks for up to BlockingTimeoutMs.
    return m_bus.call(message, QDBus::Block, BlockingTimeoutMs);
}
