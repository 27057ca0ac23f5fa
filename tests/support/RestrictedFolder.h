// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A folder that takes nothing written to it, also from the superuser, whom permissions do not
// bind: in a mount namespace of the process's own, so nothing outside sees it, the folder is
// bound read-only, or covered by a tiny file system that holds a copy of its files and has no
// space left.
class RestrictedFolder
{
public:
    enum class Kind { ReadOnly, Full };

    // Reads the folder's files now, for a full folder's copy.
    RestrictedFolder(const QString& folder, Kind kind);

    // Restricts the folder for the calling process and the programs it starts. Makes system
    // calls only, so that it may run between fork and exec; false when the system allows no
    // private mount namespace (the process is then left as it was, or must end).
    bool applyInPrivateNamespace() const;

    const QString& folder() const { return m_folder; }
    Kind kind() const { return m_kind; }

private:
    struct File
    {
        QByteArray path;
        QByteArray bytes;
    };

    bool fill() const;

    QString m_folder;
    Kind m_kind;
    QByteArray m_path;
    QByteArray m_fillerPath;
    QList<File> m_files;
};

enum class RestrictedRun { Held, Failed, Unavailable };

// Runs check with the folder restricted and answers whether it held. A user other than the
// superuser gets a read-only folder through its permissions, and no full one; the superuser
// gets either in a child process, in which check runs.
RestrictedRun withRestrictedFolder(const QString& folder, RestrictedFolder::Kind kind,
                                   const std::function<bool()>& check);
