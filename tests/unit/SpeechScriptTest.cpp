// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechScript.h"

#include <gtest/gtest.h>

using Piece = SpeechScript::Piece;
using Tone = SpeechStyle::Tone;

// Gtest calls this overload to print a Piece when an expectation fails, so a mismatch reads as
// pause, position, length and each style field rather than raw bytes. The said text is printed
// only when isMapped() holds, so unmapped pieces show no empty quotes.
static void PrintTo(const Piece& piece, std::ostream* out)
{
    const SpeechStyle& style = piece.style;
    *out << "{pause " << piece.pauseMs << ", at " << piece.position << ", length " << piece.length
         << ", tone " << int(style.tone) << ", wpm " << style.wordsPerMinute << ", pitch "
         << style.pitchHz << " Hz, volume " << style.volume << (style.emphasis ? ", stressed" : "")
         << (piece.isMapped() ? ", says \"" + piece.said.toStdString() + '"' : std::string())
         << '}';
}

namespace {

// a piece in the voice as it was: silence, then displayText.mid(position, length)
struct PlainPiece
{
    // Milliseconds of silence played before this piece's text is spoken.
    int pauseMs;
    // Index into displayText where the piece starts, counted in UTF-16 units.
    int position;
    // Number of displayText units the piece covers; zero for a pause with no text after it.
    int length;
};

// One parse input, the displayText it must give, and the pieces it must give, all in the default
// style.
struct Case
{
    const char* text;
    const char* shown;
    std::vector<PlainPiece> pieces;
};

const Case Cases[] = {
    {"", "", {}},
    {"\\Chr=Normal\\", "", {}},
    {"\\Chr=Normal\\This song is 'Rain'.", "This song is 'Rain'.", {{0, 0, 20}}},
    {"Hi \\Pau=500\\ there", "Hi  there", {{0, 0, 3}, {500, 3, 6}}},
    {"\\Pau=250\\Hi", "Hi", {{250, 0, 2}}},              // a leading pause comes before the words
    {"Bye\\Pau=300\\", "Bye", {{0, 0, 3}, {300, 3, 0}}}, // and a trailing one after them
    {"a\\Pau=100\\\\pau=200\\b", "ab", {{0, 0, 1}, {300, 1, 1}}}, // pauses in a row add up
    {"\\Pau=500\\", "", {{500, 0, 0}}},
    {"a\\Pau= 40 \\b", "ab", {{0, 0, 1}, {40, 1, 1}}},
    {"a\\Pau=0\\b", "ab", {{0, 0, 2}}},
    {"a\\Pau=abc\\b", "ab", {{0, 0, 2}}}, // a pause that is no number is dropped
    {"a\\Pau=-5\\b", "ab", {{0, 0, 2}}},
    {"a\\Pau=99999999999\\b", "ab", {{0, 0, 1}, {SpeechScript::maxPauseMs, 1, 1}}},
    {"\\Mrk=5\\a\\Ctx=\"E-mail\"\\b", "ab", {{0, 0, 2}}}, // tags of no use here are dropped
    {"AC\\DC rocks", "AC\\DC rocks", {{0, 0, 11}}},       // a backslash that opens no tag is text
    {"back\\\\slash", "back\\slash", {{0, 0, 10}}},
    {"C:\\ 5\\", "C:\\ 5\\", {{0, 0, 6}}},
    {"open \\Pau=5", "open \\Pau=5", {{0, 0, 11}}},
    {"\\Pau=5\nx\\y", "\\Pau=5 x\\y", {{0, 0, 10}}}, // a tag never spans a line
    {"\\TooLongForATagName\\", "\\TooLongForATagName\\", {{0, 0, 20}}},
    {"tab\there\x01\x1f|", "tab here  |", {{0, 0, 11}}},
    {"<speak><b>bold</b></speak> [[h@l]]", "<speak><b>bold</b></speak> [[h@l]]", {{0, 0, 34}}},
};

// Each case is checked on both outputs, with the raw input streamed into the failure message so
// the failing row can be identified.
TEST(SpeechScript, DropsTagsAndKeepsPauses)
{
    for (const Case& c : Cases) {
        const SpeechScript script = SpeechScript::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(script.displayText, QString::fromUtf8(c.shown)) << c.text;
        QList<Piece> pieces;
        for (const PlainPiece& plain : c.pieces)
            pieces.append({plain.pauseMs, plain.position, plain.length, {}, {}});
        EXPECT_EQ(script.pieces, pieces) << c.text;
    }
}

// Builds an expected Piece in a given style; an empty said leaves the piece unmapped.
Piece styled(int pauseMs, int position, int length, SpeechStyle style, QString said = {})
{
    return {pauseMs, position, length, style, said};
}

// Worked example: in the first case the stress covers only "very" (0, length 4), the space at 4 is
// back to plain, and speed 150 with volume 2 hold from 5 to the end. A Map whose shown text is
// empty still yields a zero-length piece that carries both the pause before it and the words to
// say.
TEST(SpeechScript, TagsChangeTheVoiceFromWhereTheyStand)
{
    const SpeechStyle plain;
    const SpeechStyle stressed{.emphasis = true};
    const SpeechStyle whisper{.tone = Tone::Whisper};
    const struct
    {
        const char* text;
        const char* shown;
        QList<Piece> pieces;
    } cases[] = {
        {"\\Emp\\very \\Spd=150\\\\Vol=2\\good",
         "very good",
         {styled(0, 0, 4, stressed), styled(0, 4, 1, plain),
          styled(0, 5, 4, {.wordsPerMinute = 150, .volume = 2})}},
        {"\\Chr=\"Whisper\"\\psst \\chr=normal\\ok",
         "psst ok",
         {styled(0, 0, 5, whisper), styled(0, 5, 2, plain)}},
        {"\\Chr=Monotone\\a", "a", {styled(0, 0, 1, {.tone = Tone::Monotone})}},
        {"\\Map=\"Mister Blue\"=\"Mr. Blue\"\\ rocks",
         "Mr. Blue rocks",
         {styled(0, 0, 8, plain, QStringLiteral("Mister Blue")), styled(0, 8, 6, plain)}},
        {"a\\Pau=100\\\\Map=\"x\" = \"\"\\b",
         "ab",
         {styled(0, 0, 1, plain), styled(100, 1, 0, plain, QStringLiteral("x")),
          styled(0, 1, 1, plain)}},
        {"\\Emp\\\\Map=\"x\"=\"y\"\\ z",
         "y z",
         {styled(0, 0, 1, stressed, QStringLiteral("x")), styled(0, 1, 2, plain)}},
        {"\\Pit=200\\a\\Pau=100\\b",
         "ab",
         {styled(0, 0, 1, {.pitchHz = 200}), styled(100, 1, 1, {.pitchHz = 200})}},
        {"a\\Pau=100\\\\Spd=200\\b",
         "ab",
         {styled(0, 0, 1, plain), styled(100, 1, 1, {.wordsPerMinute = 200})}},
        {"\\Spd=150\\a\\Rst\\b",
         "ab",
         {styled(0, 0, 1, {.wordsPerMinute = 150}), styled(0, 1, 1, plain)}},
        // values that mean nothing change nothing
        {"\\Spd=abc\\\\Spd=0\\\\Vol=-1\\\\Chr=Loud\\\\Map=x\\\\Vol=99999\\a",
         "a",
         {styled(0, 0, 1, plain)}},
        {"\\Map=\"a\nb\"=\"c\"\\", "\\Map=\"a b\"=\"c\"\\", {styled(0, 0, 15, plain)}},
    };
    // Cases are compared whole, so a wrong split, order or style on any piece fails the row.
    for (const auto& c : cases) {
        const SpeechScript script = SpeechScript::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(script.displayText, QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(script.pieces, c.pieces) << c.text;
    }
}

// The second argument to parse is the style to start from, so a script split across calls keeps
// its voice. The Emp left at the end of the first text is not carried into endStyle.
TEST(SpeechScript, TheStyleCarriesOverToWhatIsSaidNext)
{
    const SpeechScript first =
        SpeechScript::parse(QStringLiteral("\\Chr=Whisper\\\\Spd=120\\psst\\Emp\\"));
    const SpeechStyle whispering{.tone = Tone::Whisper, .wordsPerMinute = 120};
    EXPECT_EQ(first.endStyle, whispering) << "a stress left over stresses nothing later";

    const SpeechScript next = SpeechScript::parse(QStringLiteral("still"), first.endStyle);
    ASSERT_EQ(next.pieces.size(), 1);
    EXPECT_EQ(next.pieces[0].style, whispering);

    // Chr=Normal resets only the tone: the 120 words per minute carried in survive, and a tag-only
    // text yields no pieces.
    const SpeechScript normal =
        SpeechScript::parse(QStringLiteral("\\Chr=Normal\\"), first.endStyle);
    EXPECT_EQ(normal.endStyle, (SpeechStyle{.wordsPerMinute = 120}))
        << "the normal tone keeps the speed";
    EXPECT_TRUE(normal.pieces.isEmpty());
}

// Pieces must tile displayText with no gap or overlap, each starting where the previous one ended.
// The pauses add up to 10 + 20 + 30 = 60 ms, the two adjacent pauses merging into one piece.
TEST(SpeechScript, PiecesCoverTheShownTextInOrder)
{
    const SpeechScript script = SpeechScript::parse(
        QStringLiteral("\\Chr=Normal\\One \\Pau=10\\two\\Emp\\ three \\Pau=20\\\\Pau=30\\four"));
    EXPECT_EQ(script.displayText, QStringLiteral("One two three four"));
    int next = 0;
    for (const Piece& piece : script.pieces) {
        EXPECT_EQ(piece.position, next);
        next += piece.length;
    }
    EXPECT_EQ(next, script.displayText.size());
    EXPECT_EQ(script.totalPauseMs(), 60);
}

// Unbounded, 1000 pauses of 60000 ms would sum to 60,000,000 ms; totalPauseMs must stop at
// maxTotalPauseMs instead.
TEST(SpeechScript, ManyLongPausesAddUpToABoundedSilence)
{
    const SpeechScript script =
        SpeechScript::parse(QStringLiteral("x\\Pau=60000\\").repeated(1000));
    EXPECT_EQ(script.displayText, QStringLiteral("x").repeated(1000));
    EXPECT_EQ(script.totalPauseMs(), SpeechScript::maxTotalPauseMs);
}

// The four-byte UTF-8 sequence is one character stored as two UTF-16 units, so the expected size
// is 2 + 1 + 2 = 5 and the tag strip must not cut the pair.
TEST(SpeechScript, CharactersOutsideTheBasicPlaneStayWhole)
{
    const QString text =
        QStringLiteral("\\Chr=Normal\\") + QString::fromUtf8("\xf0\x9f\x98\x80 ok");
    const SpeechScript script = SpeechScript::parse(text);
    EXPECT_EQ(script.displayText, QString::fromUtf8("\xf0\x9f\x98\x80 ok"));
    EXPECT_EQ(script.displayText.size(), 5);
}

} // namespace
