// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

// Reading the answers of an MPRIS player.
namespace MprisReplies {

// Gives an invalid QVariant for an error reply or one without arguments, so callers read empty or
// false. One level of QDBusVariant is unwrapped, so an answer typed as a variant yields its
// content.
inline QVariant firstArgument(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QVariant value = reply.arguments().constFirst();
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

inline bool timedOut(const QDBusMessage& reply)
{
    // Only these two errors count as a hang; any other error, such as an unknown method, fails a
    // reading without it.
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply" ||
            reply.errorName() == u"org.freedesktop.DBus.Error.Timeout");
}

// PlaybackStatus of the player's properties
inline PlayerStatus statusOf(const QVariantMap& properties)
{
    const QString status = properties.value(QStringLiteral("PlaybackStatus")).toString();
    // Any other text, a missing property included, reads as Stopped.
    if (status == u"Playing")
        return PlayerStatus::Playing;
    if (status == u"Paused")
        return PlayerStatus::Paused;
    return PlayerStatus::Stopped;
}

} // namespace MprisReplies
