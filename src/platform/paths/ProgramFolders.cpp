// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

void seedProgramFolder(const QString& folder, const QString& defaultsDir)
{
    QDir().mkpath(folder);
    for (const QString& name : seededFiles()) {
        const QString target = QDir(folder).filePath(name);
        const QFileInfo present(target);
        // a dangling link is the user's too: copying would write wherever it points
        if (present.exists() || present.isSymLink())
            continue;
        const QString source = QDir(defaultsDir).filePath(name);
        if (!QFileInfo(source).isFile() || !QFile::copy(source, target))
            continue;
        // the installed copy may be read-only; the user's copy is for editing
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace ProgramFolders
