// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/CharacterManifest.h"

#include "common/RuntimeError.h"
#include "platform/speech/FliteSynthesiser.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace {

// 1 << 20 bytes is 1 MiB.
constexpr qint64 MaximumFileSize = 1 << 20;

// what is wrong and where, before it becomes the RuntimeError that names the file
struct ParseError
{
    // Counted from 1, as an editor shows it.
    int line;
    QString what;
    // When false, parse() never adds the hint that the file may be cut short.
    bool mayBeCut = true; // false when the file is no character file at all
};

// Throws a ParseError rather than the final error; parse() catches it and builds the RuntimeError
// that names the path.
[[noreturn]] void fail(const QString&, int line, const QString& what)
{
    throw ParseError{line, what};
}

// why, when given, is appended to the fixed sentence, so it starts with a space and a parenthesis.
[[noreturn]] void notTheFormat(int line, const QString& why = QString())
{
    throw ParseError{line, QStringLiteral("it is not a Mixtalk character file") + why, false};
}

// Returned rather than thrown, so callers write throw and the compiler sees that control ends.
RuntimeError fileError(const QString& path, int line, const QString& what)
{
    return RuntimeError(ErrorNumber::BadFileFormat,
                        QStringLiteral("The character file %1 cannot be used (line %2): %3")
                            .arg(path)
                            .arg(line)
                            .arg(what));
}

QByteArray readAll(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("The character file %1 cannot be opened: %2")
                               .arg(hostPath, file.errorString()));
    if (file.size() > MaximumFileSize)
        throw fileError(hostPath, 1, QStringLiteral("it is too large to be a character file"));
    return file.read(MaximumFileSize);
}

// Any invalid UTF-8 sequence makes the whole file decode again as Windows-1252. If that codec is
// unavailable, Latin-1 is used instead.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    return windows1252.isValid() ? windows1252(bytes) : QString::fromLatin1(bytes);
}

// toInt fails on empty or non-numeric text, and both bounds are inclusive. For example, speed
// "500" against 80 to 450 fails and quotes "500".
int number(const QString& path, int line, const QString& key, const QString& text, int low,
           int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        fail(path, line,
             QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                 .arg(key)
                 .arg(low)
                 .arg(high)
                 .arg(text));
    return value;
}

// A name has 1 to 64 characters, each a Unicode letter or digit, "_", "-" or ".".
bool isName(const QString& text)
{
    if (text.isEmpty() || text.size() > 64)
        return false;
    for (const QChar c : text)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.')
            return false;
    return true;
}

QString animationName(const QString& path, int line, const QString& text)
{
    if (!isName(text))
        fail(path, line,
             QStringLiteral("\"%1\" is not an animation name (letters, digits, \"-\", \"_\" "
                            "and \".\", at most 64)")
                 .arg(text));
    return text;
}

// Empty parts are kept, so "a++b" or a trailing "+" gives an empty element that isName rejects.
QStringList elementList(const QString& path, int line, const QString& text)
{
    const QStringList elements = text.split(u'+');
    for (const QString& element : elements)
        if (!isName(element))
            fail(path, line,
                 QStringLiteral("\"%1\" does not name frames of the art (element ids joined "
                                "by \"+\")")
                     .arg(text));
    return elements;
}

// For example, "mouth+eyes 120" gives elements [mouth, eyes] shown for 120 ms. The time must be
// from 10 to 60,000.
CharacterFrame frame(const QString& path, int line, const QString& text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        fail(path, line,
             QStringLiteral("a frame is the art's element id and its time in milliseconds, "
                            "not \"%1\"")
                 .arg(text));
    CharacterFrame result;
    result.elements = elementList(path, line, parts[0]);
    result.milliseconds =
        number(path, line, QStringLiteral("the time of a frame"), parts[1], 10, 60000);
    result.line = line;
    return result;
}

// Matched without regard to case: any is 0, male is 1, female is 2.
int genderNumber(const QString& path, int line, const QString& text)
{
    const QString word = text.toLower();
    if (word == u"male")
        return 1;
    if (word == u"female")
        return 2;
    if (word == u"any")
        return 0;
    fail(path, line, QStringLiteral("gender is male, female or any, not \"%1\"").arg(text));
}

VoiceEngine engineNamed(const QString& path, int line, const QString& text)
{
    const QString word = text.toLower();
    if (word == u"espeak-ng")
        return VoiceEngine::EspeakNg;
    if (word == u"flite")
        return VoiceEngine::Flite;
    fail(path, line, QStringLiteral("engine is espeak-ng or flite, not \"%1\"").arg(text));
}

// Stored in lower case, as listed by voiceNames().
QString fliteVoiceNamed(const QString& path, int line, const QString& text)
{
    const QStringList names = FliteSynthesiser::voiceNames();
    const QString word = text.toLower();
    if (!names.contains(word))
        fail(path, line,
             QStringLiteral("flite-voice is one of %1, not \"%2\"")
                 .arg(names.join(QStringLiteral(", ")), text));
    return word;
}

// These keys may appear at most once each. The keys animation, frame and return are absent here
// because they may repeat.
const QSet<QString>& settingKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("name"),       QStringLiteral("width"),    QStringLiteral("height"),
        QStringLiteral("art"),        QStringLiteral("voice"),    QStringLiteral("pitch"),
        QStringLiteral("speed"),      QStringLiteral("gender"),   QStringLiteral("variant"),
        QStringLiteral("rest"),       QStringLiteral("show"),     QStringLiteral("hide"),
        QStringLiteral("idle"),       QStringLiteral("speaking"), QStringLiteral("engine"),
        QStringLiteral("flite-voice")};
    return keys;
}

} // namespace

VoiceSettings CharacterManifest::voiceSettings() const
{
    VoiceSettings settings;
    settings.engine = engine;
    settings.fliteVoice = fliteVoice;
    settings.language = voice;
    settings.pitch = pitch;
    settings.wordsPerMinute = speed;
    settings.gender = gender;
    settings.variant = variant;
    return settings;
}

QStringList CharacterManifest::animationNames() const
{
    QStringList names;
    names.reserve(animations.size());
    for (const CharacterAnimation& animation : animations)
        names.append(animation.name);
    return names;
}

// Compared without regard to case and returns the first match. parseLines refuses names that
// differ only in case, so there is at most one.
const CharacterAnimation* CharacterManifest::animation(const QString& name) const
{
    for (const CharacterAnimation& animation : animations)
        if (animation.name.compare(name, Qt::CaseInsensitive) == 0)
            return &animation;
    return nullptr;
}

CharacterManifest CharacterManifest::read(const QString& hostPath)
{
    return parse(readAll(hostPath), hostPath);
}

// The bytes "a\nb" hold one newline, so lastLine is 2. An error on that line with no final newline
// gets the cut-short hint, unless the file is not a character file at all.
CharacterManifest CharacterManifest::parse(const QByteArray& bytes, const QString& path)
{
    try {
        return parseLines(bytes, path);
    } catch (const ParseError& error) {
        const int lastLine = int(bytes.count('\n')) + 1;
        if (error.mayBeCut && error.line == lastLine && !bytes.endsWith('\n'))
            throw fileError(path, error.line,
                            error.what + QStringLiteral("; the file ends within this line: it "
                                                        "may be cut short"));
        throw fileError(path, error.line, error.what);
    }
}

CharacterManifest CharacterManifest::parseLines(const QByteArray& bytes, const QString& path)
{
    // A NUL byte marks binary data. Its line is one more than the count of newlines before it.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        notTheFormat(int(bytes.left(zero).count('\n')) + 1,
                     QStringLiteral(" (it holds binary data)"));

    CharacterManifest manifest;
    QHash<QString, int> settingLines;
    CharacterAnimation* current = nullptr;
    bool ended = false;
    int endLine = 0;
    int lineNumber = 0;
    // Split on "\n" only; trimmed() then removes the "\r" of CRLF line ends.
    const QStringList lines = decode(bytes).split(u'\n');
    for (const QString& rawLine : lines) {
        ++lineNumber;
        const QString line = rawLine.trimmed();
        // Blank lines and comments are skipped everywhere, even after "end".
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (ended)
            fail(path, lineNumber, QStringLiteral("nothing may follow the closing line \"end\""));
        if (line == u"end") {
            ended = true;
            endLine = lineNumber;
            continue;
        }
        // The key is the text before the first "=", trimmed and lower-cased; the value is the
        // rest, trimmed. "Width = 120" gives key "width" and value "120". A line without "=" has
        // an empty key, which no check accepts.
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? QString() : line.left(equals).trimmed().toLower();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const bool known = settingKeys().contains(key) || key == u"animation" || key == u"frame" ||
                           key == u"return";
        if (!known) {
            // An unknown line before any recognised setting or animation means the file is not
            // this format at all.
            if (settingLines.isEmpty() && manifest.animations.isEmpty())
                notTheFormat(lineNumber);
            fail(path, lineNumber,
                 equals < 0 ? QStringLiteral("\"%1\" is not a setting (name=value)").arg(line)
                            : QStringLiteral("there is no setting \"%1\"").arg(key));
        }
        if (settingKeys().contains(key)) {
            // settingLines records each once-only key with its first line, for the duplicate
            // message and for later error positions.
            if (settingLines.contains(key))
                fail(path, lineNumber,
                     QStringLiteral("%1 is given twice (first on line %2)")
                         .arg(key)
                         .arg(settingLines.value(key)));
            settingLines.insert(key, lineNumber);
        }

        if (key == u"name") {
            if (value.isEmpty() || value.size() > 64)
                fail(path, lineNumber, QStringLiteral("the name must have 1 to 64 characters"));
            manifest.name = value;
        } else if (key == u"width") {
            // The range 1 to 2,000 fits in qint16, so the cast keeps the value.
            manifest.width = qint16(number(path, lineNumber, key, value, 1, 2000));
        } else if (key == u"height") {
            manifest.height = qint16(number(path, lineNumber, key, value, 1, 2000));
        } else if (key == u"art") {
            // Absolute paths, backslashes and any ".." component are refused, so the art stays in
            // the character file's folder or below it; "art/x.svg" is accepted.
            if (value.isEmpty() || value.startsWith(u'/') || value.contains(u'\\') ||
                value.split(u'/').contains(QStringLiteral("..")))
                fail(path, lineNumber,
                     QStringLiteral("art names a file beside the character file, not \"%1\"")
                         .arg(value));
            manifest.art = value;
            manifest.artLine = lineNumber;
        } else if (key == u"voice") {
            if (!isName(value))
                fail(path, lineNumber,
                     QStringLiteral("voice is an espeak-ng language such as en-us, not \"%1\"")
                         .arg(value));
            manifest.voice = value;
        } else if (key == u"engine") {
            manifest.engine = engineNamed(path, lineNumber, value);
        } else if (key == u"flite-voice") {
            manifest.fliteVoice = fliteVoiceNamed(path, lineNumber, value);
        } else if (key == u"pitch") {
            manifest.pitch = number(path, lineNumber, key, value, 0, 100);
        } else if (key == u"speed") {
            manifest.speed = number(path, lineNumber, key, value, 80, 450);
        } else if (key == u"gender") {
            manifest.gender = genderNumber(path, lineNumber, value);
        } else if (key == u"variant") {
            manifest.variant = number(path, lineNumber, key, value, 0, 9);
        } else if (key == u"rest") {
            manifest.rest = animationName(path, lineNumber, value);
        } else if (key == u"show") {
            manifest.show = animationName(path, lineNumber, value);
        } else if (key == u"hide") {
            manifest.hide = animationName(path, lineNumber, value);
        } else if (key == u"idle") {
            // Each name is only checked for form here; whether the animation exists is checked
            // after the whole file is read.
            manifest.idle = value.split(u' ', Qt::SkipEmptyParts);
            for (const QString& name : std::as_const(manifest.idle))
                animationName(path, lineNumber, name);
        } else if (key == u"speaking") {
            // Each space-separated shape becomes a frame with 0 ms, and the first listed is the
            // closed mouth.
            for (const QString& shape : value.split(u' ', Qt::SkipEmptyParts))
                manifest.speaking.append({elementList(path, lineNumber, shape), 0, lineNumber});
            if (manifest.speaking.size() < 2)
                fail(path, lineNumber,
                     QStringLiteral("speaking names at least two mouth shapes, closed first"));
        } else if (key == u"animation") {
            const QString name = animationName(path, lineNumber, value);
            // Because animation() ignores case, "Wave" after "wave" counts as given twice.
            if (const CharacterAnimation* twin = manifest.animation(name))
                fail(path, lineNumber,
                     QStringLiteral("the animation %1 is given twice (first on line %2)")
                         .arg(name)
                         .arg(twin->line));
            manifest.animations.append({name, {}, {}, lineNumber});
            // current is reassigned after every append, the only change made to the list, so it
            // always points at the latest animation.
            current = &manifest.animations.last();
        } else { // frame, return
            if (!current)
                fail(path, lineNumber,
                     QStringLiteral("a frame comes before the first \"animation=\" line"));
            if (key == u"frame") {
                // All plain frames of an animation must come before its first return frame.
                if (!current->returnFrames.isEmpty())
                    fail(path, lineNumber,
                         QStringLiteral("the frames of %1 come before its return frames")
                             .arg(current->name));
                current->frames.append(frame(path, lineNumber, value));
            } else {
                current->returnFrames.append(frame(path, lineNumber, value));
            }
        }
    }

    // Without "end", a file with nothing recognised is not this format. Otherwise lineNumber is
    // the file's last line and the message says it may be cut short.
    if (!ended) {
        if (settingLines.isEmpty() && manifest.animations.isEmpty())
            notTheFormat(lineNumber);
        fail(path, lineNumber,
             QStringLiteral("the file ends before its closing line \"end\": it may be cut short"));
    }
    // A missing required setting has no line of its own, so it is reported at the "end" line.
    for (const char* required : {"name", "width", "height", "art", "speaking"})
        if (!settingLines.contains(QLatin1String(required)))
            fail(path, endLine,
                 QStringLiteral("it does not give its %1 (a line \"%1=\")")
                     .arg(QLatin1String(required)));
    // Every animation needs a frame; return frames may be absent.
    for (const CharacterAnimation& animation : std::as_const(manifest.animations))
        if (animation.frames.isEmpty())
            fail(path, animation.line,
                 QStringLiteral("the animation %1 has no frames").arg(animation.name));
    // The error points at the setting's line, or at "end" when the setting is absent. An absent
    // rest, show or hide leaves the name empty, and no animation can be named "", so all three are
    // effectively required.
    const auto needAnimation = [&](const QString& key, const QString& name) {
        if (!manifest.animation(name))
            fail(path, settingLines.value(key, endLine),
                 QStringLiteral("there is no animation %1 (%2=)").arg(name, key));
    };
    needAnimation(QStringLiteral("rest"), manifest.rest);
    needAnimation(QStringLiteral("show"), manifest.show);
    needAnimation(QStringLiteral("hide"), manifest.hide);
    // Each idle name must exist; every failure points at the single "idle=" line.
    for (const QString& name : std::as_const(manifest.idle))
        needAnimation(QStringLiteral("idle"), name);
    return manifest;
}
