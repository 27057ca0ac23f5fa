// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the comments and the triggers file have in common: the name looked up without regard
// to letter case, at least 107 bytes, five header lines of which the first holds the marker,
// then one entry per line.
class EntryFile
{
public:
    enum class Outcome {
        Missing, // no file of that name
        Refused, // too short, or no marker: not one of our files
        Read,
    };

    // Reads at most maxEntries entry lines. Raises RuntimeError naming the file and the line
    // when the header is cut short or no entry follows it, or the file cannot be opened.
    static EntryFile read(const QString& folder, const QString& fileName, int maxEntries);

    Outcome outcome() const { return m_outcome; }
    const QString& path() const { return m_path; }
    // the entry lines, without their line ends
    const QStringList& entries() const { return m_entries; }
    // the line number in the file of entry index (0-based)
    static int lineNumber(qsizetype index) { return int(index) + HeaderLines + 1; }

    // Raises the run-time error of a line that cannot be taken apart.
    [[noreturn]] void fail(int lineNumber, const QString& what) const;

    // An entry's first field: the line's first character is skipped whatever it is, and the
    // field runs to the next double quote. Answers the field and the rest after that quote;
    // an empty line, or one where no quote closes the field, fails as unclosed says.
    struct Split
    {
        QString field;
        QString rest;
    };
    Split firstField(const QString& line, int lineNumber, const QString& unclosed) const;

    static constexpr int HeaderLines = 5;
    static constexpr qint64 MinimumBytes = 107;

private:
    Outcome m_outcome = Outcome::Missing;
    QString m_path;
    QStringList m_entries;
};
