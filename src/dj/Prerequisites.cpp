// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/Prerequisites.h"

#include "common/WindowsFiles.h"
#include "settings/SettingsStore.h"

namespace Prerequisites {

namespace {

// Every entry begins with CrLf, so a non-empty MissingList starts with CR LF.
const QString CrLf = QStringLiteral("\r\n");

struct FileCheck
{
    const char16_t* relativePath;
    const char16_t* missingLine;
    const char16_t* whereToGetIt;
};

// Each entry holds a path relative to the Windows folder, the line that names the missing piece
// and where to get it.
const FileCheck FileChecks[] = {
    {u"\\MSAgent\\Intl\\Agt0409.dll", u"- MS Agent Core Components Not Found, download from:",
     u"the Mixtalk package (its windows/MSAgent folder), or set MIXTALK_WINDOWS to that folder"},
    {u"\\LHsp\\TV\\tv_enua.dll",
     u"- Lernout-Hauspie TruVoice Text to Speech Engine Not Found, download from:",
     u"sudo apt-get install espeak-ng, and the Mixtalk package (windows/LHsp/TV/tv_enua.dll)"},
    {u"\\MSAgent\\Chars\\Peedy.acs", u"- MS Agent Peedy the Parrot Not Found, download from:",
     u"the Mixtalk package (windows/MSAgent/Chars/Peedy.acs)"},
};

} // namespace

QString GetWindowsFolder(const WindowsFiles& windows)
{
    // An empty folder stays empty. "C:\WINDOWS" becomes "C:\WINDOWS\".
    QString folder = windows.windowsDirectory();
    if (!folder.isEmpty() && !folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

QString WinampPathFrom(const QString& uninstallString)
{
    QString path = uninstallString.mid(1);
    if (const qsizetype quote = path.indexOf(u'"'); quote >= 0)
        path.truncate(quote);
    return path.trimmed();
}

Check Run(const SettingsStore& store, const WindowsFiles& windows, const QString& windowsFolder,
          bool playerAnswers)
{
    Check check;
    const QString uninstall =
        store.ReadValue(RootKey::HKEY_LOCAL_MACHINE, UninstallKey, UninstallValue);
    // NotFound and an empty value both count as absent.
    if (uninstall != SettingsStore::NotFound && !uninstall.isEmpty()) {
        check.WinampPath = WinampPathFrom(uninstall);
    } else if (!playerAnswers) {
        check.MissingList += CrLf + QStringLiteral("- Nullsoft Winamp Not Found, download from:") +
                             CrLf + QString(6, u' ') +
                             QStringLiteral("sudo apt-get install mpd   (or: sudo apt-get "
                                            "install audacious)");
    }
    // Every file is checked whatever the player outcome was. Each missing file adds CR LF, its
    // line, CR LF, five blanks and where to get it; the player line is indented by six.
    for (const FileCheck& file : FileChecks) {
        if (!windows.fileExists(windowsFolder + QString::fromUtf16(file.relativePath))) {
            check.MissingList += CrLf + QString::fromUtf16(file.missingLine) + CrLf +
                                 QString(5, u' ') + QString::fromUtf16(file.whereToGetIt);
        }
    }
    return check;
}

} // namespace Prerequisites
