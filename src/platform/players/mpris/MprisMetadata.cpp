// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/MprisMetadata.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace MprisMetadata {
namespace {

QVariant plain(const QVariant& value)
{
    // Only one QDBusVariant layer is unwrapped.
    if (value.canConvert<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

QStringList strings(const QVariant& given)
{
    const QVariant value = plain(given);
    // A value can arrive as a D-Bus array, a string list or a single string. An empty single
    // string gives an empty list.
    if (value.canConvert<QDBusArgument>()) {
        QStringList list;
        value.value<QDBusArgument>() >> list;
        return list;
    }
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList();
    return value.toString().isEmpty() ? QStringList() : QStringList{value.toString()};
}

// the track ids that say there is no track
bool isNoTrack(const QString& id)
{
    return id.isEmpty() || id == u"/org/mpris/MediaPlayer2/TrackList/NoTrack" ||
           id == u"/noplaylist";
}

} // namespace

QVariantMap map(const QVariant& given)
{
    const QVariant value = plain(given);
    // A dictionary still in D-Bus form is demarshalled. Any other value goes through QVariant's
    // own conversion.
    if (value.canConvert<QDBusArgument>()) {
        QVariantMap result;
        value.value<QDBusArgument>() >> result;
        return result;
    }
    return value.toMap();
}

SongTags song(const QVariantMap& metadata)
{
    // Multiple artists are joined, so ["A", "B"] becomes "A, B".
    return {strings(metadata.value(QStringLiteral("xesam:artist"))).join(QStringLiteral(", ")),
            plain(metadata.value(QStringLiteral("xesam:title"))).toString(),
            plain(metadata.value(QStringLiteral("xesam:url"))).toString()};
}

QString trackId(const QVariantMap& metadata)
{
    const QVariant value = plain(metadata.value(QStringLiteral("mpris:trackid")));
    // The track id can come as an object path or as a plain string. Ids that mean no track come
    // back empty.
    const QString id = value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                           : value.toString();
    return isNoTrack(id) ? QString() : id;
}

QString identity(const QVariantMap& metadata)
{
    const QString id = trackId(metadata);
    const QString url = song(metadata).uri;
    if (id.isEmpty() && url.isEmpty())
        return {};
    // The newline separates the two parts. If only a url exists, for example, the result is a
    // newline followed by that url.
    return id + u'\n' + url;
}

qint64 lengthMs(const QVariantMap& metadata)
{
    const QVariant value = plain(metadata.value(QStringLiteral("mpris:length")));
    bool ok = false;
    const qint64 microseconds = value.toLongLong(&ok);
    // Integer division truncates, so 1,500,999 µs gives 1500 ms. Zero, negative or non-numeric
    // values give -1.
    return ok && microseconds > 0 ? microseconds / 1000 : -1;
}

} // namespace MprisMetadata
