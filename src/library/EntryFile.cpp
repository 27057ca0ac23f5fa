// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/EntryFile.h"
#include "common/Characters.h"

#include "common/RuntimeError.h"
#include "library/TextFile.h"

#include <QFileInfo>

namespace {

// The match is case-sensitive and may stand anywhere in the first line.
const QString Marker = QStringLiteral("by Quennick for Corvid Softworks");

} // namespace

EntryFile EntryFile::read(const QString& folder, const QString& fileName, int maxEntries)
{
    EntryFile file;
    file.m_path = TextFile::find(folder, fileName);
    if (file.m_path.isEmpty())
        return file;
    // Set before the checks so each early return below reports Refused; only a file that passes
    // them all becomes Read.
    file.m_outcome = Outcome::Refused;
    // the size first, so that nothing that is not a plain file of ours is ever opened
    if (QFileInfo(file.m_path).size() < MinimumBytes)
        return file;
    // The header and at most maxEntries entries: with 500 entries allowed, up to 505 lines are
    // read and any after them are ignored.
    QStringList lines = TextFile::readLines(file.m_path, HeaderLines + maxEntries);
    if (lines.isEmpty() || !lines.first().contains(Marker))
        return file;
    if (lines.size() < HeaderLines)
        file.fail(int(lines.size()) + 1,
                  QStringLiteral("the file ends inside its %1 header lines").arg(HeaderLines));
    if (lines.size() == HeaderLines)
        file.fail(HeaderLines + 1, QStringLiteral("no entry follows the header lines"));
    file.m_entries = lines.sliced(HeaderLines);
    file.m_outcome = Outcome::Read;
    return file;
}

void EntryFile::fail(int lineNumber, const QString& what) const
{
    throw RuntimeError(ErrorNumber::BadFileFormat,
                       QStringLiteral("The file %1 cannot be used (line %2): %3")
                           .arg(m_path)
                           .arg(lineNumber)
                           .arg(what));
}

EntryFile::Split EntryFile::firstField(const QString& line, int lineNumber,
                                       const QString& unclosed) const
{
    if (line.isEmpty())
        fail(lineNumber, QStringLiteral("the line is empty"));
    const QString rest = Characters::withoutFirst(line);
    const qsizetype close = rest.indexOf(u'"');
    if (close < 0)
        fail(lineNumber, unclosed);
    // For "Wave" "Hi": rest is Wave" "Hi", close is 4, so the field is Wave and the rest is  "Hi"
    // with its leading space.
    return {rest.left(close), rest.mid(close + 1)};
}
