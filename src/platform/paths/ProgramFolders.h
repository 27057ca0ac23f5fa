// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the program's own files live: the defaults installed with it, and the program folder
// that holds the user's copies of comments.txt, triggers.txt and mixtalk.htm.
namespace ProgramFolders {

// the files a new program folder receives from the installed defaults
QStringList seededFiles();

// The first existing folder of: <executable's folder>/../share/mixtalk (when a
// QCoreApplication exists), the installation's data folder, the source tree's data folder.
// When none exists, the source tree's data folder.
QString installedDataDir();

// MIXTALK_HOME when set (created when missing, used as it is); else $XDG_DATA_HOME/mixtalk,
// created and given the installed defaults it lacks.
QString programFolder();

// Creates folder and copies into it each of seededFiles() that it lacks from defaultsDir.
// A file already in folder is never touched; a default that is missing is skipped.
void seedProgramFolder(const QString& folder, const QString& defaultsDir);

} // namespace ProgramFolders
