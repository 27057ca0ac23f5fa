// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechScript.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype maxNameLength = 16;
constexpr qsizetype maxValueLength = 256;

struct Tag
{
    QString name;
    QString value;
    qsizetype end = 0; // index just past the closing backslash
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// the tag opened by the backslash at text[start], if one is there
std::optional<Tag> readTag(const QString& text, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < text.size() && isAsciiLetter(text[i]) && i - start <= maxNameLength)
        ++i;
    const qsizetype nameEnd = i;
    if (nameEnd == start + 1 || nameEnd - start - 1 > maxNameLength || i >= text.size())
        return std::nullopt;
    Tag tag;
    tag.name = text.mid(start + 1, nameEnd - start - 1);
    if (text[i] == u'=') {
        const qsizetype valueStart = ++i;
        while (i < text.size() && text[i] != u'\\' && text[i].category() != QChar::Other_Control &&
               i - valueStart <= maxValueLength)
            ++i;
        if (i >= text.size() || text[i] != u'\\')
            return std::nullopt;
        tag.value = text.mid(valueStart, i - valueStart);
    } else if (text[i] != u'\\') {
        return std::nullopt;
    }
    tag.end = i + 1;
    return tag;
}

std::optional<int> pauseLength(const Tag& tag)
{
    if (tag.name.compare(u"Pau", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool ok = false;
    const qlonglong ms = tag.value.trimmed().toLongLong(&ok);
    if (!ok || ms < 0)
        return std::nullopt;
    return int(std::min<qlonglong>(ms, SpeechScript::maxPauseMs));
}

} // namespace

SpeechScript SpeechScript::parse(const QString& text)
{
    SpeechScript script;
    script.displayText.reserve(text.size());
    Piece current;
    int totalPause = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 < text.size() && text[i + 1] == u'\\') {
                script.displayText += u'\\';
                i += 2;
                continue;
            }
            if (const auto tag = readTag(text, i)) {
                i = tag->end;
                const auto pause = pauseLength(*tag);
                if (!pause || *pause == 0)
                    continue;
                const int added = std::min(*pause, maxTotalPauseMs - totalPause);
                if (added == 0)
                    continue;
                totalPause += added;
                const int position = int(script.displayText.size());
                current.length = position - current.position;
                if (current.length > 0) {
                    script.pieces.append(current);
                    current = Piece{added, position, 0};
                } else {
                    current.pauseMs += added;
                }
                continue;
            }
        }
        script.displayText += c.category() == QChar::Other_Control ? QChar(u' ') : c;
        ++i;
    }
    current.length = int(script.displayText.size()) - current.position;
    if (current.length > 0 || current.pauseMs > 0)
        script.pieces.append(current);
    return script;
}

int SpeechScript::totalPauseMs() const
{
    int total = 0;
    for (const Piece& piece : pieces)
        total += piece.pauseMs;
    return total;
}
