// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/UninstallEntry.h"

#include "dj/Prerequisites.h"
#include "settings/SettingsStore.h"

#include <QStandardPaths>

namespace UninstallEntry {

// Any value that is found and not blank counts as a registration already made and is kept.
void RegisterInstalledPlayer(SettingsStore& store)
{
    const QString present = store.ReadValue(
        RootKey::HKEY_LOCAL_MACHINE, Prerequisites::UninstallKey, Prerequisites::UninstallValue);
    if (present != SettingsStore::NotFound && !present.trimmed().isEmpty())
        return;
    // mpd is tried before audacious, and only the first one found is written. The path is quoted
    // so that spaces in it stay one value. If neither is found, nothing is written.
    for (const QString& program : {QStringLiteral("mpd"), QStringLiteral("audacious")}) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty()) {
            store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, Prerequisites::UninstallKey + u'\\',
                             Prerequisites::UninstallValue, REG_SZ, u'"' + path + u'"');
            return;
        }
    }
}

} // namespace UninstallEntry
