// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class SettingsStore;
class WindowsFiles;

// The outside pieces the DJ cannot run without, and where a user gets each one.
namespace Prerequisites {

inline const QString UninstallKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp");
inline const QString UninstallValue = QStringLiteral("UninstallString");

// The Windows folder as text ending in "\".
QString GetWindowsFolder(const WindowsFiles& windows);

// The player program named by an uninstall string: the text after its first character up to
// the next double quote, trimmed.
QString WinampPathFrom(const QString& uninstallString);

struct Check
{
    QString WinampPath;
    // CR LF separated lines naming each missing piece; empty when nothing is missing
    QString MissingList;
};

// playerAnswers: the chosen player can be reached, so it is there whatever the registry says
// (it may run on another machine)
Check Run(const SettingsStore& store, const WindowsFiles& windows, const QString& windowsFolder,
          bool playerAnswers = false);

} // namespace Prerequisites
