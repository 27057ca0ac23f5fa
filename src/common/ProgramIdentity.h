// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Who the program is, as it records itself in the registry and shows itself to the user.
namespace ProgramIdentity {

inline const QString AboutNotice = QStringLiteral(
    "Mixtalk, a talking DJ for your music player, by Corvid Softworks. Free software under "
    "the GNU General Public License, version 3 or later.");
// the project's version, from the build
inline const QString VersionText = QStringLiteral(MIXTALK_VERSION);

} // namespace ProgramIdentity
