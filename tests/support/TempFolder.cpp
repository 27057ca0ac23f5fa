// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Any missing parent folders are made first, so names with subfolders work. A failed open writes
// nothing but still answers the path.
QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// A missing or unreadable file reads as an empty array, the same as an empty file.
QByteArray TempFolder::read(const QString& name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempFolder::exists(const QString& name) const
{
    return QFileInfo::exists(filePath(name));
}
