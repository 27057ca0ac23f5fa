// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the headless character needs to know from a character file: its name and size.
struct CharacterManifest
{
    QString name;
    qint16 width = 0;
    qint16 height = 0;
    QStringList animations;

    // Raises RuntimeError naming the file and line when the file cannot be used.
    static CharacterManifest read(const QString& hostPath);
};
