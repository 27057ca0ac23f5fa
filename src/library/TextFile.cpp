// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/TextFile.h"

#include "common/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TextFile {

namespace {

// Windows-1252 differs from Latin-1 in 0x80..0x9F; its five unassigned bytes keep their
// C1 control characters, as Windows itself maps them.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code < 0xA0 ? QChar(Windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

// the length in UTF-16 units of the character starting at index
qsizetype characterLength(const QString& text, qsizetype index)
{
    return text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                   text.at(index + 1).isLowSurrogate()
               ? 2
               : 1;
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
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            break; // a read error: what was read so far is all there is
        bytes += line;
        ++count;
    }
    if (bytes.isEmpty())
        return {};
    QString text = decode(bytes);
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // stateless, so a sequence cut off at the end counts as invalid too
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QString leftCharacters(const QString& text, qsizetype count)
{
    qsizetype index = 0;
    for (qsizetype taken = 0; taken < count && index < text.size(); ++taken)
        index += characterLength(text, index);
    return text.left(index);
}

QString withoutFirstCharacter(const QString& text)
{
    return text.isEmpty() ? text : text.mid(characterLength(text, 0));
}

QString withoutLastCharacter(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype last = text.size() - 1;
    const bool pair =
        last > 0 && text.at(last).isLowSurrogate() && text.at(last - 1).isHighSurrogate();
    return text.left(last - (pair ? 1 : 0));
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
