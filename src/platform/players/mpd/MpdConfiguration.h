// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/mpd/MpdAddress.h"

#include <QStringList>

// MPD's configuration files, read to find the one that starts the MPD a Mixtalk user follows:
// started without one, MPD reads the first file it finds, which may listen elsewhere.
namespace MpdConfiguration {

// the files MPD looks for when it is given none, in its own order
QStringList candidates();

// The configuration text has MPD listen on the address: its socket path, or its port on the
// loopback interface. home stands in for "~".
bool serves(const QString& text, const MpdAddress& address, const QString& home);

// the first of the candidates that serves the address; empty when none does
QString findServing(const MpdAddress& address);

} // namespace MpdConfiguration
