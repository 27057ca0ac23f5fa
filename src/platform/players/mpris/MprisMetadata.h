// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"

#include <QVariant>

// The MPRIS Metadata map, as a song and as the identity of a track.
namespace MprisMetadata {

// the map itself from a property value, which D-Bus may deliver still marshalled
QVariantMap map(const QVariant& value);
// xesam:artist (several joined with ", "), xesam:title and xesam:url
SongTags song(const QVariantMap& metadata);
// mpris:trackid, for SetPosition; empty without a track
QString trackId(const QVariantMap& metadata);
// what tells one track from the next: the track id and the URL together, since some players
// keep one id for every track and others one URL for every stream; empty without a track
QString identity(const QVariantMap& metadata);
// mpris:length in milliseconds; -1 when the player does not say
qint64 lengthMs(const QVariantMap& metadata);

} // namespace MprisMetadata
