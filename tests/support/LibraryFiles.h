// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/CharacterManifests.h"
#include "support/DjFixture.h"

#include <QFile>
#include <QRegularExpression>

// Comments and triggers files for tests, and a character with a chosen list of animations.
namespace LibraryFiles {

inline QStringList
header(const QString& marker = QStringLiteral("by Quennick for Corvid Softworks"))
{
    return {QStringLiteral("Test file ") + marker, QStringLiteral("second header line"),
            QStringLiteral("third header line"), QStringLiteral("fourth header line"),
            QStringLiteral("fifth header line")};
}

// the lines as UTF-8, each ended by lineEnd
inline QByteArray join(const QStringList& lines, const QByteArray& lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + lineEnd;
    return bytes;
}

inline QByteArray file(const QStringList& entries, const QByteArray& lineEnd = "\r\n")
{
    return join(header() + entries, lineEnd);
}

// A file of exactly size bytes: a bare marker line, a padded line 2, blank lines 3 to 5, entry.
inline QByteArray ofSize(qsizetype size, const QString& entry)
{
    const QString marker = QStringLiteral("by Quennick for Corvid Softworks");
    const qsizetype bare = join({marker, {}, {}, {}, {}, entry}).size();
    return join({marker, QString(size - bare, u'x'), {}, {}, {}, entry});
}

// The default character's animations, read from the list the character artist works from.
inline QStringList defaultAnimations()
{
    QFile list(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/../docs/default-animations.md"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    static const QRegularExpression row(QStringLiteral("^\\| ([A-Za-z]+) \\|"));
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch() && match.captured(1) != u"Animation")
            names.append(match.captured(1));
    }
    return names;
}

// Replaces the fixture's character by one offering exactly the given animations.
inline void giveCharacter(DjFixture& f, const QStringList& animations)
{
    f.folder.write(QStringLiteral("windows/MSAgent/Chars/Peedy.acs"),
                   CharacterManifest(QStringLiteral("Peedy"), 128, 128, animations));
    f.agent.load(f.shared.Settings.AgentName, QStringLiteral("Peedy.acs"));
    f.shared.Character = &f.agent.item(f.shared.Settings.AgentName);
}

// Gives the fixture a program folder of its own and answers its path.
inline QString useProgramFolder(DjFixture& f)
{
    f.shared.ProgramFolder = f.folder.filePath(QStringLiteral("program"));
    f.folder.write(QStringLiteral("program/.keep"), {});
    return f.shared.ProgramFolder;
}

} // namespace LibraryFiles
