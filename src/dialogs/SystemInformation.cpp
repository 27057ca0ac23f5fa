// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SystemInformation.h"

#include "settings/SettingsStore.h"

#include <QStandardPaths>

bool GetKeyValue(const SettingsStore& store, RootKey KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal)
{
    // Only SettingsStore::NotFound means absent; any other text, even an empty one, counts as
    // found.
    const QString text = store.ReadValue(KeyRoot, KeyName, SubKeyRef);
    if (text == SettingsStore::NotFound) {
        KeyVal.clear();
        return false;
    }
    KeyVal = text;
    return true;
}

void RegisterSystemInformation(SettingsStore& store)
{
    QString present;
    // A present value of only whitespace counts as missing, so it gets overwritten with a program
    // that is found.
    if (GetKeyValue(store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                    SystemInformation::MsinfoValue, present) &&
        !present.trimmed().isEmpty())
        return;
    // The first program found in the order of Programs wins; the rest are not looked up.
    for (const QString& program : SystemInformation::Programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty()) {
            // Written as a plain string under the local machine root, the very value
            // frmAbout::StartSysInfo tries first.
            store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                             SystemInformation::MsinfoValue, REG_SZ, path);
            return;
        }
    }
}
