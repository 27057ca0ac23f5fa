// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveDocument.h"

#include "common/Windows1252.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// The headers of the current and the old text format. parse accepts either on the first non-blank
// line, and render always writes the first.
const QString Header = QStringLiteral("Windows Registry Editor Version 5.00");
const QString OldHeader = QStringLiteral("REGEDIT4");

// regedit breaks hex data once a line reaches this many characters
constexpr qsizetype HexLineLength = 77;

// One line of the text, decoded; `valid` is false when its bytes are not in the encoding.
struct Line
{
    QString text;
    bool valid = true;
};

// a lone surrogate cannot be written back as UTF-8
bool pairedSurrogates(const QString& text)
{
    // A high surrogate followed by a low one is a pair, and both are passed over. Any other
    // surrogate, such as a low one alone or a high one at the end, fails.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// UTF-16LE when the text starts with its mark, as regedit itself writes; else UTF-8, with or
// without a byte order mark, where a line that is not valid UTF-8 is Windows-1252, the code
// page of REGEDIT4 files and of values written by Windows programs.
QList<Line> splitLines(const QByteArray& bytes)
{
    // Only the UTF-16LE mark switches to two-byte units. A UTF-8 mark is just skipped, so its
    // three bytes never reach a line.
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    const qsizetype unit = utf16 ? 2 : 1;
    const qsizetype start = utf16 ? 2 : bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;

    QList<Line> lines;
    // Each line is decoded on its own with a fresh stateless decoder, so a bad sequence marks only
    // that line invalid and cannot spill into the next. Outside UTF-16LE, valid stays true.
    auto addLine = [&](qsizetype from, qsizetype to) {
        const QByteArrayView lineBytes(bytes.constData() + from, to - from);
        Line line;
        if (utf16) {
            QStringDecoder decoder(QStringConverter::Utf16LE,
                                   QStringConverter::Flag::Stateless |
                                       QStringConverter::Flag::ConvertInitialBom);
            line.text = decoder.decode(lineBytes);
            line.valid = !decoder.hasError() && pairedSurrogates(line.text);
        } else {
            line.text = Windows1252::decodeUnlessUtf8(lineBytes);
        }
        // Dropping a trailing carriage return reads CRLF files like LF files.
        if (line.text.endsWith(u'\r'))
            line.text.chop(1);
        lines.append(std::move(line));
    };
    qsizetype lineStart = start;
    // In UTF-16LE a newline is the unit 0A 00. Stepping by two from just after the mark keeps the
    // test on unit boundaries, and a last odd byte is never tested.
    for (qsizetype i = start; i + unit <= bytes.size(); i += unit) {
        if (bytes[i] == '\n' && (unit == 1 || bytes[i + 1] == '\0')) {
            addLine(lineStart, i);
            lineStart = i + unit;
        }
    }
    // Bytes after the last newline make a final line; a text ending in a newline adds no empty
    // line.
    if (lineStart < bytes.size())
        addLine(lineStart, bytes.size());
    return lines;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

std::optional<quint32> parseHexNumber(QStringView digits)
{
    // At most eight digits, so the number always fits 32 bits: "ffffffff" is read, while nine
    // digits or none are refused.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 number = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number * 16 + quint32(digit);
    }
    return number;
}

// Newline, carriage return and NUL cannot stand in a line of the text, so quoted names and
// texts escape them as \n, \r and \0 besides regedit's own \\ and \"; the reader keeps any
// other backslash as it stands.
QString quoted(const QString& text)
{
    // Example: the text C:\a"b is written as "C:\\a\"b", and unquoted reads it back unchanged.
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'"':
            out += u"\\\"";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\0':
            out += u"\\0";
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

// `pos` is at the opening quote; afterwards it is just past the closing one
std::optional<QString> unquoted(QStringView line, qsizetype& pos)
{
    QString out;
    // Returns at the first unescaped quote. A line that ends before one gives nothing, and a
    // backslash that is the last character is kept as it is.
    for (++pos; pos < line.size();) {
        const QChar c = line[pos++];
        if (c == u'"')
            return out;
        if (c != u'\\' || pos == line.size()) {
            out += c;
            continue;
        }
        const QChar escaped = line[pos++];
        switch (escaped.unicode()) {
        case u'\\':
        case u'"':
            out += escaped;
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'0':
            out += QChar(u'\0');
            break;
        default:
            // An unknown escape keeps both characters: \t stays a backslash and a t.
            out += c;
            out += escaped;
        }
    }
    return std::nullopt;
}

// comma-separated bytes of one or two hex digits; a trailing comma is allowed
std::optional<QByteArray> parseBytes(QStringView list)
{
    QByteArray bytes;
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < list.size() && isBlank(list[pos]))
            ++pos;
    };
    // A blank list is no bytes, as in hex: with nothing after it.
    skipBlanks();
    if (pos == list.size())
        return bytes;
    for (;;) {
        skipBlanks();
        int digits = 0;
        int byte = 0;
        // Up to three digits are taken so that a three-digit group can be seen and refused: "abc"
        // fails, while "0a" and "a" give one byte each.
        while (pos < list.size() && digits <= 2 && hexDigit(list[pos]) >= 0) {
            byte = byte * 16 + hexDigit(list[pos++]);
            ++digits;
        }
        // A comma followed only by blanks ends the list once a byte was read, so "01,02," is two
        // bytes, while "," alone or "01,,02" fails.
        if (digits == 0 && pos == list.size() && !bytes.isEmpty())
            return bytes;
        if (digits == 0 || digits > 2)
            return std::nullopt;
        bytes.append(char(byte));
        skipBlanks();
        if (pos == list.size())
            return bytes;
        if (list[pos] != u',')
            return std::nullopt;
        ++pos;
    }
}

// UTF-16LE text without its terminating NUL; nothing when the bytes are not UTF-16LE
std::optional<QString> utf16Text(const QByteArray& bytes)
{
    // An odd length cannot be UTF-16 and is refused. Of a trailing NUL only one unit is dropped,
    // so 41 00 00 00 gives "A".
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless |
                               QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !pairedSurrogates(text))
        return std::nullopt;
    if (text.endsWith(QChar(u'\0')))
        text.chop(1);
    return text;
}

// Data given as hex bytes with a type number. A string (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ)
// is its UTF-16LE text; any other type than a number or binary data reads as text too, its
// bytes as characters less the last, as the registry's ANSI functions answer.
std::optional<RegistryValue> typedValue(quint32 type, const QByteArray& bytes)
{
    switch (type) {
    case REG_BINARY:
        return RegistryValue::fromBinary(bytes);
    case REG_DWORD:
        if (bytes.size() != 4)
            return std::nullopt;
        // Four bytes, little-endian: 78,56,34,12 gives 0x12345678. Any other length gives no
        // value, though the data still counts as readable.
        return RegistryValue::fromDword(quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 |
                                        quint32(quint8(bytes[2])) << 16 |
                                        quint32(quint8(bytes[3])) << 24);
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        // Bytes that are not UTF-16LE fall through to the byte-wise text reading below.
        if (std::optional<QString> text = utf16Text(bytes))
            return RegistryValue{type, std::move(*text), 0, {}};
        [[fallthrough]];
    default:
        return RegistryValue{
            type, Windows1252::decode(bytes.chopped(bytes.isEmpty() ? 0 : 1)), 0, {}};
    }
}

struct Data
{
    bool readable = false; // false: not valid data of any registry type
    // Empty even for readable data when its bytes do not fit its type, such as DWORD data in hex
    // form that is not four bytes long.
    std::optional<RegistryValue> value;
};

Data parseData(QStringView data)
{
    data = data.trimmed();
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        auto text = unquoted(data, pos);
        // Anything but blanks after the closing quote makes the data unreadable.
        if (!text || !data.mid(pos).trimmed().isEmpty())
            return {};
        return {true, RegistryValue::fromText(std::move(*text))};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        // One to eight hex digits: "dword:0000001f" gives 31.
        const auto number = parseHexNumber(data.mid(6).trimmed());
        if (!number)
            return {};
        return {true, RegistryValue::fromDword(*number)};
    }
    if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        QStringView rest = data.mid(3);
        quint32 type = REG_BINARY;
        // An optional type in parentheses: "hex(2):41,00" has type 2, and plain "hex:" is binary.
        // A missing closing parenthesis or empty parentheses fail.
        if (rest.startsWith(u'(')) {
            const qsizetype close = rest.indexOf(u')');
            const auto number = close < 0 ? std::nullopt : parseHexNumber(rest.mid(1, close - 1));
            if (!number)
                return {};
            type = *number;
            rest = rest.mid(close + 1);
        }
        if (!rest.startsWith(u':'))
            return {};
        const auto bytes = parseBytes(rest.mid(1));
        if (!bytes)
            return {};
        return {true, typedValue(type, *bytes)};
    }
    return {};
}

struct ValueHead
{
    QString name;
    qsizetype dataStart = 0;
};

// `"name"=` or `@=` at the start of a trimmed line
std::optional<ValueHead> parseHead(QStringView line)
{
    ValueHead head;
    qsizetype pos = 0;
    // @ is the unnamed default value, so its name stays empty; entryText writes an empty name the
    // same way.
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (!line.startsWith(u'"')) {
        return std::nullopt;
    } else {
        auto name = unquoted(line, pos);
        if (!name)
            return std::nullopt;
        head.name = std::move(*name);
    }
    // Blanks may stand between the name and the equals sign. dataStart is an index into the
    // trimmed line the caller passes.
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos == line.size() || line[pos] != u'=')
        return std::nullopt;
    head.dataStart = pos + 1;
    return head;
}

QString foldedKey(QStringView name)
{
    // Trailing backslashes go before case folding, so "Software\App\" and "software\app" name the
    // same key.
    while (name.endsWith(u'\\'))
        name.chop(1);
    return name.toString().toCaseFolded();
}

QString normalisedKeyPath(QStringView keyPath)
{
    while (keyPath.endsWith(u'\\'))
        keyPath.chop(1);
    return keyPath.toString();
}

QString entryText(const QString& name, const RegistryValue& value)
{
    QString text = name.isEmpty() ? QStringLiteral("@") : quoted(name);
    text += u'=';
    switch (value.type) {
    case REG_SZ:
        text += quoted(value.text);
        break;
    case REG_DWORD:
        // A DWORD is written as eight zero-padded lower-case hex digits: 31 becomes
        // dword:0000001f.
        text += QStringLiteral("dword:%1").arg(value.dword, 8, 16, QChar(u'0'));
        break;
    default: {
        text += u"hex:";
        // lineLength counts from the start of the entry, name included, and grows by three for
        // each byte followed by a comma. On reaching HexLineLength the line continues after a
        // backslash with a two-space indent, which parse reads back. For "a"=hex: (8 characters)
        // the break comes after the 23rd byte, at 8 + 69 = 77.
        qsizetype lineLength = text.size();
        const QByteArray hex = value.binary.toHex();
        for (qsizetype i = 0; i < value.binary.size(); ++i) {
            text += QLatin1StringView(hex.constData() + 2 * i, 2);
            if (i + 1 == value.binary.size())
                break;
            text += u',';
            lineLength += 3;
            if (lineLength >= HexLineLength) {
                text += u"\\\n  ";
                lineLength = 2;
            }
        }
    }
    }
    return text;
}

} // namespace

HiveDocument::HiveDocument(QString rootName) : m_rootName(std::move(rootName)) {}

HiveDocument HiveDocument::parse(QString rootName, const QByteArray& bytes)
{
    HiveDocument document(std::move(rootName));
    const QList<Line> lines = splitLines(bytes);
    // keyIndex is the current key. It is -1 before any key, and also after a key line that failed,
    // when orphaned is set as well.
    qsizetype keyIndex = -1;
    bool orphaned = false; // after a key line that could not be read
    bool headerSeen = false;
    // Only the first unreadable line is kept, counted from 1, so 0 stays for a document read in
    // full.
    const auto unreadableAt = [&document](qsizetype index) {
        if (document.m_firstUnreadableLine == 0)
            document.m_firstUnreadableLine = index + 1;
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QStringView view = QStringView(line.text).trimmed();
        // An undecodable line is reported before the blank test, so it can never be taken for the
        // header either.
        if (!line.valid) {
            unreadableAt(i);
            continue;
        }
        if (view.isEmpty())
            continue;
        // the header is optional: a file without one is read all the same
        if (!headerSeen) {
            // Only the first non-blank line can be the header; any other first line is read as
            // content.
            headerSeen = true;
            if (view == Header || view == OldHeader)
                continue;
        }

        if (view.startsWith(u';')) {
            // A comment after a key line that failed is reported with it. Before any key it joins
            // the preamble, and inside a key it is kept as an unnamed entry in its place among the
            // values.
            if (orphaned)
                unreadableAt(i);
            else if (keyIndex < 0)
                document.m_preamble.append(line.text);
            else
                document.m_keys[keyIndex].entries.append({false, {}, {}, line.text, {}});
            continue;
        }

        if (view.startsWith(u'[')) {
            const QStringView name = view.mid(1, view.size() - 2);
            // A bracketed line without a closing bracket, with an empty name or with a name
            // starting with '-' is unreadable, and so is every comment and value up to the next
            // good key line.
            if (!view.endsWith(u']') || name.isEmpty() || name.startsWith(u'-')) {
                unreadableAt(i);
                orphaned = true;
                keyIndex = -1;
                continue;
            }
            // A key named again starts a second section rather than joining the first, and lookups
            // search sections from the last.
            document.m_keys.append({name.toString(), foldedKey(name), {}});
            keyIndex = document.m_keys.size() - 1;
            orphaned = false;
            continue;
        }

        const auto head = parseHead(view);
        if (!head) {
            unreadableAt(i);
            continue;
        }
        // text keeps the lines as written, for render, while data gathers the value's data without
        // the line breaks.
        QString text = line.text;
        QString data = view.mid(head->dataStart).toString();
        bool complete = true;
        if (data.trimmed().startsWith(u"hex", Qt::CaseInsensitive)) {
            // regedit continues hex data on indented lines after a trailing backslash
            while (data.endsWith(u'\\')) {
                data.chop(1);
                const QStringView next =
                    i + 1 < lines.size() ? QStringView(lines[i + 1].text).trimmed() : QStringView();
                if (next.isEmpty() || hexDigit(next.front()) < 0) {
                    complete = false;
                    break;
                }
                ++i;
                complete = complete && lines[i].valid;
                text += u'\n';
                text += lines[i].text;
                data += next;
            }
        }
        const Data parsed = parseData(data);
        // Values outside any key are unreadable too, and the line reported is the last one
        // consumed.
        if (!complete || !parsed.readable || keyIndex < 0) {
            unreadableAt(i);
            continue;
        }
        // The value is stored as parsed, which may be empty for readable data whose size does not
        // fit its type.
        document.m_keys[keyIndex].entries.append(
            {true, head->name, head->name.toCaseFolded(), std::move(text), parsed.value});
    }
    return document;
}

QByteArray HiveDocument::render() const
{
    // The modern header is always written, whichever header the file had, and the result is UTF-8
    // without a byte order mark. Blank lines are not kept; one is written after the preamble and
    // after each key.
    QString out = Header + QStringLiteral("\n\n");
    for (const QString& line : m_preamble)
        out += line + u'\n';
    if (!m_preamble.isEmpty())
        out += u'\n';
    for (const Key& key : m_keys) {
        out += u'[' + key.name + QStringLiteral("]\n");
        for (const Entry& entry : key.entries)
            out += entry.text + u'\n';
        out += u'\n';
    }
    return out.toUtf8();
}

std::optional<RegistryValue> HiveDocument::value(const QString& keyPath, const QString& name) const
{
    // Key paths are relative to the root name and compare case-folded, with trailing backslashes
    // dropped.
    const QString key = foldedKeyName(keyPath);
    const QString folded = name.toCaseFolded();
    // a later section or line of the same name overrides an earlier one, as on import
    for (auto k = m_keys.crbegin(); k != m_keys.crend(); ++k) {
        if (k->folded != key)
            continue;
        for (auto e = k->entries.crbegin(); e != k->entries.crend(); ++e) {
            if (e->named && e->foldedName == folded)
                return e->value;
        }
    }
    return std::nullopt;
}

bool HiveDocument::setValue(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    const QString path = normalisedKeyPath(keyPath);
    // a key name stands on one line of the text
    if (path.contains(u'\n') || path.contains(u'\r') || path.contains(QChar(u'\0')))
        return false;
    // Only string, DWORD and binary values are written. entryText has no form of its own for other
    // types and would write their bytes as plain binary hex.
    if (value.type != REG_SZ && value.type != REG_DWORD && value.type != REG_BINARY)
        return false;

    const QString key = foldedKeyName(path);
    const QString folded = name.toCaseFolded();
    Entry* existing = nullptr;
    // The entry changed is the one value() would return: the last match in the last section of the
    // key.
    for (auto k = m_keys.rbegin(); k != m_keys.rend() && !existing; ++k) {
        if (k->folded != key)
            continue;
        for (auto e = k->entries.rbegin(); e != k->entries.rend(); ++e) {
            if (e->named && e->foldedName == folded) {
                existing = &*e;
                break;
            }
        }
    }
    if (existing) {
        // Comparing first leaves text, comments and formatting alone when nothing changes. An
        // entry with no readable value never compares equal and is rewritten.
        if (existing->value == value)
            return false; // the text stays as the user wrote it
        existing->value = value;
        // The new text replaces all the entry's lines, continuation lines included.
        existing->text = entryText(existing->name, value);
    } else {
        // A new value goes at the end of the last section of its key, which is made along with its
        // missing parents when needed.
        Key& target = m_keys[ensureKey(path)];
        target.entries.append({true, name, folded, entryText(name, value), value});
    }
    return true;
}

QList<HiveDocument::ValueName> HiveDocument::valueNames() const
{
    // the entry value() finds for each key and name: the last one
    QHash<QString, const Entry*> effective;
    auto id = [](const Key& key, const Entry& entry) {
        // NUL separates the folded key from the folded name in the hash key.
        return key.folded + QChar(u'\0') + entry.foldedName;
    };
    for (const Key& key : m_keys) {
        for (const Entry& entry : key.entries) {
            // Later entries overwrite earlier ones, so the last entry for each key and name is
            // kept.
            if (entry.named)
                effective.insert(id(key, entry), &entry);
        }
    }

    const QString root = m_rootName.toCaseFolded();
    QList<ValueName> names;
    for (const Key& key : m_keys) {
        QString keyPath;
        // Only the root and keys below it are listed, with paths relative to the root in their
        // written case. With root HKEY_CURRENT_USER, the key HKEY_CURRENT_USER\Software\App gives
        // Software\App, and the root itself gives an empty path. The backslash test keeps a key
        // such as HKEY_CURRENT_USERX out.
        if (key.folded.size() > root.size() && key.folded.startsWith(root) &&
            key.folded[root.size()] == u'\\')
            keyPath = normalisedKeyPath(QStringView(key.name).mid(root.size() + 1));
        else if (key.folded != root)
            continue;
        for (const Entry& entry : key.entries) {
            // Each key and name is listed once, for its effective entry, and only when that entry
            // has a value.
            if (entry.named && entry.value && effective.value(id(key, entry)) == &entry)
                names.append({keyPath, entry.name});
        }
    }
    return names;
}

QString HiveDocument::foldedKeyName(const QString& keyPath) const
{
    const QString path = normalisedKeyPath(keyPath);
    // An empty path is the root itself: with root R, "Software\" gives R\Software, case-folded.
    return foldedKey(path.isEmpty() ? m_rootName : m_rootName + u'\\' + path);
}

qsizetype HiveDocument::ensureKey(const QString& keyPath)
{
    auto find = [this](const QString& folded) -> qsizetype {
        // Searching from the last section matches what value() and setValue find.
        for (qsizetype k = m_keys.size() - 1; k >= 0; --k) {
            if (m_keys[k].folded == folded)
                return k;
        }
        return -1;
    };
    auto ensure = [&](const QString& name) {
        const QString folded = foldedKey(name);
        const qsizetype found = find(folded);
        if (found >= 0)
            return found;
        m_keys.append({name, folded, {}});
        return m_keys.size() - 1;
    };

    // parents are made only for a key that is new
    QString name = m_rootName;
    if (keyPath.isEmpty())
        return ensure(name);
    // An existing key returns at once, so parents are made only for a new key.
    if (const qsizetype found = find(foldedKeyName(keyPath)); found >= 0)
        return found;
    qsizetype index = -1;
    // Each ancestor below the root is looked up and appended when missing. With an empty document,
    // Software\App adds sections for root\Software and then root\Software\App, and the last index
    // is returned.
    for (const QString& part : keyPath.split(u'\\')) {
        name += u'\\' + part;
        index = ensure(name);
    }
    return index;
}
