// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveDocument.h"
#include "support/RegistryValuePrinter.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString Root = QStringLiteral("HKEY_CURRENT_USER");
const QString Mixtalk = QStringLiteral("SOFTWARE\\Corvid Softworks\\Mixtalk");
const QByteArray Header = "Windows Registry Editor Version 5.00\n\n";
const QByteArray MixtalkLine = "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n";

// Wraps a UTF-8 literal as a text value.
RegistryValue text(const char* utf8)
{
    return RegistryValue::fromText(QString::fromUtf8(utf8));
}

TEST(HiveDocumentTest, ValuesReadBackAsWrittenInEveryType)
{
    QString withNul = QStringLiteral("before");
    withNul += QChar(u'\0');
    withNul += QStringLiteral("after");
    QByteArray counting;
    // char(i) wraps past 255, so the 300 bytes hold every byte value once and then 0 to 43 again.
    for (int i = 0; i < 300; ++i)
        counting.append(char(i));
    // Each row tries an edge of the text form: empty text, the default value under a null name,
    // quotes, backslashes and line breaks in names and data, an embedded NUL, non-ASCII text, a
    // value literally named @ that must stay apart from the default, DWORD extremes, empty, short
    // and long binary data, a key with brackets and quotes, and a value at the root itself.
    const struct
    {
        QString key;
        QString name;
        RegistryValue value;
    } cases[] = {
        {Mixtalk, QStringLiteral("Agent"), text("PEEDY")},
        {Mixtalk, QStringLiteral("Empty"), text("")},
        {Mixtalk, QString(), text("the default value")},
        {Mixtalk, QStringLiteral("Quoted \"name\" \\ with\nbreaks\r\n"), text("say \"hi\"\\")},
        {Mixtalk, QStringLiteral("Lines"), text("one\ntwo\r\nthree\\n")},
        {Mixtalk, QStringLiteral("Nul"), RegistryValue::fromText(withNul)},
        {Mixtalk, QStringLiteral("Wörter ✓"), text("Grüße, ¿qué tal? 日本")},
        {Mixtalk, QStringLiteral("@"), text("a value named @")},
        {Mixtalk, QStringLiteral("Zero"), RegistryValue::fromDword(0)},
        {Mixtalk, QStringLiteral("Count"), RegistryValue::fromDword(0x4b)},
        {Mixtalk, QStringLiteral("Max"), RegistryValue::fromDword(0xffffffff)},
        {Mixtalk, QStringLiteral("NoBytes"), RegistryValue::fromBinary({})},
        {Mixtalk, QStringLiteral("Bytes"), RegistryValue::fromBinary("\x0a\xff")},
        {Mixtalk, QStringLiteral("Many"), RegistryValue::fromBinary(counting)},
        {QStringLiteral("SOFTWARE\\Other [key] \"x\""), QStringLiteral("Agent"), text("other")},
        {QString(), QStringLiteral("AtRoot"), RegistryValue::fromDword(7)},
    };

    HiveDocument written(Root);
    for (const auto& c : cases)
        written.setValue(c.key, c.name, c.value);
    // Renders the whole document and parses it back, so each value must survive a round trip
    // through the text.
    const HiveDocument reread = HiveDocument::parse(Root, written.render());
    QList<HiveDocument::ValueName> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The document in memory and the reparsed one must both answer each value exactly.
        EXPECT_EQ(written.value(c.key, c.name), c.value);
        EXPECT_EQ(reread.value(c.key, c.name), c.value);
        names.append({c.key, c.name});
    }
    // valueNames keeps the order in which values were first set, across keys.
    EXPECT_EQ(reread.valueNames(), names);
    // Zero means every line parsed.
    EXPECT_EQ(reread.firstUnreadableLine(), 0) << "a rendered text reads whole";
}

TEST(HiveDocumentTest, WritesRegeditTextWithParentKeys)
{
    HiveDocument document(Root);
    document.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
    // A trailing backslash names the same key, so Count lands in the same section as Agent.
    document.setValue(Mixtalk + u'\\', QStringLiteral("Count"), RegistryValue::fromDword(0x4b));
    document.setValue(Mixtalk, QStringLiteral("Bytes"), RegistryValue::fromBinary("\x0a\xff"));
    document.setValue(Mixtalk, QString(), text("default"));
    document.setValue(Mixtalk, QStringLiteral("Say \"hi\"\n"), text("C:\\Music\\"));
    QByteArray forty;
    for (int i = 0; i < 40; ++i)
        forty.append(char(i));
    document.setValue(Mixtalk, QStringLiteral("Long"), RegistryValue::fromBinary(forty));
    // Setting AGENT replaces Agent's value; the expected text below still calls it Agent, in its
    // first place.
    document.setValue(Mixtalk, QStringLiteral("AGENT"), text("PEEDY")); // keeps its place and name

    // Parent keys come first as empty sections; a null name is written as @; quotes, backslashes
    // and line feeds are escaped; the 40 bytes break after 22 with a backslash and go on in a line
    // indented by two spaces; each section ends with a blank line.
    EXPECT_EQ(document.render().toStdString(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE]\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks]\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n"
              "\"Agent\"=\"PEEDY\"\n"
              "\"Count\"=dword:0000004b\n"
              "\"Bytes\"=hex:0a,ff\n"
              "@=\"default\"\n"
              "\"Say \\\"hi\\\"\\n\"=\"C:\\\\Music\\\\\"\n"
              "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
              "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27\n"
              "\n");
}

TEST(HiveDocumentTest, NamesMatchWithoutRegardToCase)
{
    HiveDocument document(Root);
    document.setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    // Non-ASCII names, with a capital sigma at the end of the value name.
    document.setValue(QStringLiteral("Software\\Ärger"), QStringLiteral("ΣΟΦΟΣ"), text("sigma"));

    EXPECT_EQ(document.value(QStringLiteral("software\\CORVID SOFTWORKS\\mixtalk\\"),
                             QStringLiteral("aGENT")),
              text("PEEDY"));
    // Matching treats the capital sigma and the final lower-case sigma alike, and folds Ä as well.
    EXPECT_EQ(document.value(QStringLiteral("SOFTWARE\\äRGER"), QStringLiteral("σοφος")),
              text("sigma"));
    // Lookalike letters from another script do not match.
    EXPECT_EQ(document.value(QStringLiteral("SOFTWARE\\ÄRGER"), QStringLiteral("σοφoς")),
              std::nullopt)
        << "a Latin o is not an omicron";

    // Writing with other capitals updates the existing value and keeps the key and name spelt as
    // first stored.
    document.setValue(QStringLiteral("SOFTWARE\\CORVID SOFTWORKS\\MIXTALK"),
                      QStringLiteral("AGENT"), text("GENIE"));
    const QByteArray rendered = document.render();
    EXPECT_TRUE(rendered.contains("\n\"Agent\"=\"GENIE\"\n")) << rendered.toStdString();
    EXPECT_FALSE(rendered.contains("AGENT"));
    EXPECT_FALSE(rendered.contains("MIXTALK"));
}

TEST(HiveDocumentTest, ValuesTheTextCannotHoldAreRefused)
{
    RegistryValue expandable = text("%TEMP%");
    expandable.type = 2; // REG_EXPAND_SZ
    const struct
    {
        const char* what;
        QString key;
        RegistryValue value;
    } cases[] = {
        {"line feed in the key", QStringLiteral("SOFTWARE\nInjected"), text("x")},
        {"carriage return in the key", QStringLiteral("SOFTWARE\rInjected"), text("x")},
        {"NUL in the key", QStringLiteral("SOFTWARE") + QChar(u'\0') + QStringLiteral("Injected"),
         text("x")},
        {"a type value() does not read", Mixtalk, expandable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HiveDocument document = HiveDocument::parse(Root, Header + MixtalkLine);
        const QByteArray before = document.render();
        // A refused set returns false and leaves both the rendered text and the readable values as
        // they were.
        EXPECT_FALSE(document.setValue(c.key, QStringLiteral("Agent"), c.value));
        EXPECT_EQ(document.render(), before);
        EXPECT_EQ(document.value(c.key, QStringLiteral("Agent")), std::nullopt);
    }
}

QByteArray utf16WithMark(const QByteArray& utf8)
{
    // Encodes as UTF-16LE behind the little-endian byte order mark.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(QString::fromUtf8(utf8)));
}

TEST(HiveDocumentTest, FirstUnreadableLineIsCountedInTheText)
{
    const QByteArray count = "\"Count\"=dword:0000004b\n";
    const struct
    {
        const char* what;
        QByteArray content;
        qsizetype line;
    } cases[] = {
        {"clean", Header + MixtalkLine + count, 0},
        {"empty", "", 0},
        {"missing header", MixtalkLine + count, 0},
        {"missing header, then junk", MixtalkLine + count + "junk\n", 3},
        {"the first of two", Header + MixtalkLine + "junk\n" + count + "more junk\n", 4},
        {"after hex continued on a second line",
         Header + MixtalkLine + "\"Bytes\"=hex:0a,\\\n  ff\n" + "junk\n", 6},
        {"hex continued by a value line", Header + MixtalkLine + "\"Bytes\"=hex:0a,\\\n" + count,
         4},
        {"invalid UTF-8 in a continuation line",
         Header + MixtalkLine + "\"Bytes\"=hex:0a,\\\n  f\xff\n" + count, 5},
        {"CR LF line ends", QByteArray(Header + MixtalkLine + "junk\n").replace("\n", "\r\n"), 4},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + Header + MixtalkLine + "junk\n", 4},
        {"UTF-16LE", utf16WithMark(Header + MixtalkLine + "junk\n"), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HiveDocument::parse(Root, c.content).firstUnreadableLine(), c.line);
    }
}

} // namespace
