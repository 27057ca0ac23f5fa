// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/SettingsFolder.h"

#include <QStandardPaths>

QString SettingsFolder()
{
    // A set but empty MIXTALK_REGISTRY counts as unset; any other value is used as given, and
    // neither folder is checked or created here.
    const QString folder = qEnvironmentVariable("MIXTALK_REGISTRY");
    if (!folder.isEmpty())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mixtalk");
}
