// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/TextFile.h"

#include "common/RuntimeError.h"
#include "common/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TextFile {
namespace {

// An entry uses at most 130 characters; a line keeps far more than that from its start, and
// its last bytes, where the closing quote stands, so a huge line costs no memory.
constexpr qint64 LineHeadBytes = 4096;
constexpr qint64 LineTailBytes = 16;
constexpr qint64 SkipChunkBytes = 64 * 1024;

bool isContinuationByte(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// one line with its line end; a longer line loses its middle, cut between UTF-8 characters
QByteArray readBoundedLine(QFile& file)
{
    QByteArray head = file.readLine(LineHeadBytes + 1);
    if (head.isEmpty() || head.endsWith('\n') || file.atEnd())
        return head;
    QByteArray tail;
    while (!file.atEnd()) {
        const QByteArray chunk = file.readLine(SkipChunkBytes);
        if (chunk.isEmpty())
            break;
        tail = (tail + chunk).right(LineTailBytes);
        if (chunk.endsWith('\n'))
            break;
    }
    while (!head.isEmpty() && isContinuationByte(head.back()))
        head.chop(1);
    if (!head.isEmpty() && uchar(head.back()) >= 0xC0)
        head.chop(1); // the lead byte of a character cut off
    while (!tail.isEmpty() && isContinuationByte(tail.front()))
        tail.remove(0, 1);
    return head + tail;
}

} // namespace

QString find(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return {};
}

QStringList readLines(const QString& path, int maxLines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(
            ErrorNumber::BadFileFormat,
            QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    QByteArray bytes;
    int count = 0;
    while (count < maxLines && !file.atEnd()) {
        const QByteArray line = readBoundedLine(file);
        if (line.isEmpty())
            break; // a read error: what was read so far is all there is
        bytes += line;
        ++count;
    }
    if (bytes.isEmpty())
        return {};
    QString text = Windows1252::decodeUnlessUtf8(bytes);
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString trimSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.sliced(start, end - start);
}

} // namespace TextFile
