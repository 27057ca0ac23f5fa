// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechScript.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// A name of more than this many letters makes readTag give up, so the backslash stays as plain
// text.
constexpr qsizetype maxNameLength = 16;
constexpr qsizetype maxValueLength = 256;

struct Tag
{
    QString name;
    QString value;
    qsizetype end = 0; // index just past the closing backslash

    bool is(QStringView wanted) const { return name.compare(wanted, Qt::CaseInsensitive) == 0; }
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QChar shownCharacter(QChar c)
{
    // Each character maps to exactly one character, so offsets in the input line up with offsets
    // in displayText.
    return c.category() == QChar::Other_Control ? QChar(u' ') : c;
}

QString shownText(QString text)
{
    for (QChar& c : text)
        c = shownCharacter(c);
    return text;
}

// the tag opened by the backslash at text[start], if one is there
std::optional<Tag> readTag(const QString& text, qsizetype start)
{
    // Scans at most one letter past the limit, enough to tell a name that is too long from one
    // that fits.
    qsizetype i = start + 1;
    while (i < text.size() && isAsciiLetter(text[i]) && i - start <= maxNameLength)
        ++i;
    const qsizetype nameEnd = i;
    // No tag when there are no letters (as in "\5"), the name is too long, or the text ends before
    // a closing backslash.
    if (nameEnd == start + 1 || nameEnd - start - 1 > maxNameLength || i >= text.size())
        return std::nullopt;
    Tag tag;
    tag.name = text.mid(start + 1, nameEnd - start - 1);
    // Example: for "\Pau=250\" at start 0, the name is "Pau", the value is "250" and end is 9.
    if (text[i] == u'=') {
        const qsizetype valueStart = ++i;
        // A control character, or a value that is too long, stops the scan short of a backslash,
        // so the text is not read as a tag.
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

QString unquoted(const QString& value)
{
    const QString trimmed = value.trimmed();
    // Only one enclosing pair of quotes is removed after trimming: ` "70" ` gives 70, and a lone
    // `"` stays as it is.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// a whole number from 0 to most; nothing when the value is no such number
std::optional<int> numberIn(const Tag& tag, int most)
{
    bool ok = false;
    const qlonglong number = unquoted(tag.value).toLongLong(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return int(std::min<qlonglong>(number, most));
}

std::optional<SpeechStyle::Tone> toneIn(const Tag& tag)
{
    const QString name = unquoted(tag.value);
    for (const auto& [text, tone] : {std::pair{u"Normal", SpeechStyle::Tone::Normal},
                                     std::pair{u"Monotone", SpeechStyle::Tone::Monotone},
                                     std::pair{u"Whisper", SpeechStyle::Tone::Whisper}})
        if (name.compare(QStringView(text), Qt::CaseInsensitive) == 0)
            return tone;
    return std::nullopt;
}

// "said"="shown"
std::optional<std::pair<QString, QString>> mappingIn(const Tag& tag)
{
    // Quotes cannot appear inside either text, because each capture excludes '"'.
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*"([^"]*)"\s*=\s*"([^"]*)"\s*$)re"));
    const QRegularExpressionMatch match = form.match(tag.value);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1), match.captured(2)};
}

// Builds the script a character at a time. A piece ends where the voice changes: at a
// pause, a tag that changes the style, a mapped text, and around a stressed word.
class ScriptBuilder
{
public:
    explicit ScriptBuilder(const SpeechStyle& style) { m_current.style = style; }

    void append(QChar c)
    {
        if (m_stressNext && !c.isSpace()) {
            m_stressNext = false;
            SpeechStyle stressed = m_current.style;
            stressed.emphasis = true;
            restyle(stressed);
        } else if (m_current.style.emphasis && c.isSpace() && position() > m_current.position) {
            SpeechStyle plain = m_current.style;
            plain.emphasis = false;
            restyle(plain);
        }
        m_script.displayText += shownCharacter(c);
    }

    void take(const Tag& tag)
    {
        SpeechStyle style = m_current.style;
        if (tag.is(u"Pau")) {
            if (const auto ms = numberIn(tag, SpeechScript::maxPauseMs))
                pause(*ms);
        } else if (tag.is(u"Emp")) {
            m_stressNext = true;
        } else if (tag.is(u"Map")) {
            if (const auto mapping = mappingIn(tag))
                map(mapping->first, mapping->second);
        } else if (tag.is(u"Rst")) {
            // Emphasis is kept, so a word that is being stressed stays stressed while everything
            // else goes back to defaults.
            restyle(SpeechStyle{.emphasis = style.emphasis});
        } else if (tag.is(u"Chr")) {
            if (const auto tone = toneIn(tag)) {
                style.tone = *tone;
                restyle(style);
            }
        } else if (tag.is(u"Spd")) {
            // A missing value compares false against 0, so an invalid or zero rate is ignored.
            // Rates are capped at 1000.
            if (const auto wordsPerMinute = numberIn(tag, 1000); wordsPerMinute > 0) {
                style.wordsPerMinute = *wordsPerMinute;
                restyle(style);
            }
        } else if (tag.is(u"Pit")) {
            if (const auto hertz = numberIn(tag, 1000); hertz > 0) {
                style.pitchHz = *hertz;
                restyle(style);
            }
        } else if (tag.is(u"Vol")) {
            if (const auto volume = numberIn(tag, SpeechStyle::MaxVolume)) {
                style.volume = *volume;
                restyle(style);
            }
        }
    }

    SpeechScript finish()
    {
        m_current.length = position() - m_current.position;
        // A trailing pause with no text is still kept. Text with no characters and no pause gives
        // no pieces.
        if (m_current.length > 0 || m_current.pauseMs > 0)
            m_script.pieces.append(m_current);
        m_script.endStyle = m_current.style;
        m_script.endStyle.emphasis = false;
        return std::move(m_script);
    }

private:
    int position() const { return int(m_script.displayText.size()); }

    // ends the piece so far when it holds text; the next one starts here
    void startPiece(int pauseMs, const SpeechStyle& style)
    {
        m_current.length = position() - m_current.position;
        // An empty piece absorbs changes instead of producing a piece with no text. For example,
        // "\Pau=100\\Pau=200\" gives one piece with a 300 ms pause before its text.
        if (m_current.length > 0) {
            m_script.pieces.append(m_current);
            m_current = SpeechScript::Piece{pauseMs, position(), 0, style, {}};
        } else {
            m_current.pauseMs += pauseMs;
            m_current.style = style;
        }
    }

    void restyle(const SpeechStyle& style)
    {
        if (style != m_current.style)
            startPiece(0, style);
    }

    void pause(int ms)
    {
        // Pauses stop counting once the total reaches the cap. With 590000 ms already used, a
        // 60000 ms pause adds only 10000 ms.
        const int added = std::min(ms, SpeechScript::maxTotalPauseMs - m_totalPauseMs);
        if (added <= 0)
            return;
        m_totalPauseMs += added;
        startPiece(added, m_current.style);
    }

    void map(const QString& said, const QString& shown)
    {
        SpeechStyle style = m_current.style;
        style.emphasis = style.emphasis || std::exchange(m_stressNext, false);
        // If nothing was flushed, the mapped piece inherits any pause that is still pending in
        // m_current.
        startPiece(0, style);
        SpeechScript::Piece mapped = m_current;
        mapped.length = int(shown.size());
        mapped.said = shownText(said);
        m_script.displayText += shownText(shown);
        m_script.pieces.append(mapped);
        style.emphasis = false;
        // The mapped piece uses up a pending \Emp\. The text that follows starts unstressed, with
        // no pause.
        m_current = SpeechScript::Piece{0, position(), 0, style, {}};
    }

    SpeechScript m_script;
    SpeechScript::Piece m_current;
    int m_totalPauseMs = 0;
    bool m_stressNext = false;
};

} // namespace

SpeechScript SpeechScript::parse(const QString& text, const SpeechStyle& style)
{
    ScriptBuilder builder(style);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'\\') {
            // "\\" is checked before any tag, so "\\Pau=5\" shows "\Pau=5\" instead of pausing.
            if (i + 1 < text.size() && text[i + 1] == u'\\') {
                builder.append(u'\\');
                i += 2;
                continue;
            }
            // Unknown tags are still consumed and dropped by take. When readTag fails, the
            // backslash is appended as text and the scan resumes at the next character.
            if (const auto tag = readTag(text, i)) {
                builder.take(*tag);
                i = tag->end;
                continue;
            }
        }
        builder.append(text[i]);
        ++i;
    }
    return builder.finish();
}

int SpeechScript::totalPauseMs() const
{
    // The sum is bounded by maxTotalPauseMs, because pause() never lets the running total exceed
    // it.
    int total = 0;
    for (const Piece& piece : pieces)
        total += piece.pauseMs;
    return total;
}
