// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// Where the system information program is registered, as the about box looks it up.
namespace SystemInformation {

inline const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
inline const QString MsinfoValue = QStringLiteral("PATH");
inline const QString LocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
inline const QString LocationValue = QStringLiteral("MSINFO");
inline const QString LocationProgram = QStringLiteral("\\MSINFO32.EXE");

// Desktop programs that show the system's hardware and software, in order of preference.
inline const QStringList Programs = {
    QStringLiteral("hardinfo"),
    QStringLiteral("kinfocenter"),
    QStringLiteral("gnome-system-monitor"),
    QStringLiteral("lshw-gtk"),
};

} // namespace SystemInformation

// Reads one registry value as text into KeyVal. False, with KeyVal empty, when the key or the
// value is absent.
bool GetKeyValue(const SettingsStore& store, RootKey KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal);

// Records the first system information program found on the PATH as the MSINFO "PATH" value,
// as an installer would, unless a value is there already. Nothing when none is installed.
void RegisterSystemInformation(SettingsStore& store);
