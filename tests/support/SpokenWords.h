// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The words the character spoke, in order, from agent trace lines without their time stamps
// ("Speak\tThis song is ..."); speech tags alone, such as \Chr=Normal\, are left out.
inline QStringList SpokenWords(const QStringList& traceLines)
{
    QStringList said;
    for (const QString& line : traceLines) {
        if (line.startsWith(QStringLiteral("Speak\t")) && !line.contains(u'\\'))
            said.append(line.mid(6));
    }
    return said;
}
