// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#ifndef MIXTALK_SOURCE_DATA_DIR
#define MIXTALK_SOURCE_DATA_DIR ""
#endif
#ifndef MIXTALK_INSTALLED_DATA_DIR
#define MIXTALK_INSTALLED_DATA_DIR ""
#endif

namespace ProgramFolders {

QStringList seededFiles()
{
    return {QStringLiteral("comments.txt"), QStringLiteral("triggers.txt"),
            QStringLiteral("mixtalk.htm")};
}

QString installedDataDir()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates.append(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../share/mixtalk"));
    candidates.append(QStringLiteral(MIXTALK_INSTALLED_DATA_DIR));
    candidates.append(QStringLiteral(MIXTALK_SOURCE_DATA_DIR));
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QStringLiteral(MIXTALK_SOURCE_DATA_DIR);
}

QString programFolder()
{
    const QString home = qEnvironmentVariable("MIXTALK_HOME");
    const QString folder =
        home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/mixtalk")
                       : QDir::cleanPath(QDir(home).absolutePath());
    seedProgramFolder(folder, installedDataDir());
    return folder;
}

namespace {

// Whether the folder has an entry of that name in any letter case, as the loaders find it; a
// dangling link is the user's too, and copying would write wherever it points.
bool holdsAnyCase(const QDir& folder, const QString& name)
{
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(entries.cbegin(), entries.cend(), [&name](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void seedProgramFolder(const QString& folder, const QString& defaultsDir)
{
    QDir().mkpath(folder);
    const QDir home(folder);
    for (const QString& name : seededFiles()) {
        if (holdsAnyCase(home, name))
            continue;
        const QString target = home.filePath(name);
        const QString source = QDir(defaultsDir).filePath(name);
        if (!QFileInfo(source).isFile() || !QFile::copy(source, target))
            continue;
        // the installed copy may be read-only; the user's copy is for editing
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace ProgramFolders
