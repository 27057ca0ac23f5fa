// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechScript.h"

#include <gtest/gtest.h>

namespace {

using Piece = SpeechScript::Piece;

struct Case
{
    const char* text;
    const char* shown;
    std::vector<Piece> pieces; // {pauseMs, position, length}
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
    {"\\Emp\\very \\Spd=150\\\\Vol=2\\good", "very good", {{0, 0, 9}}},
    {"\\Map=\"spoken\"=\"shown\"\\x", "x", {{0, 0, 1}}},
    {"AC\\DC rocks", "AC\\DC rocks", {{0, 0, 11}}}, // a backslash that opens no tag is text
    {"back\\\\slash", "back\\slash", {{0, 0, 10}}},
    {"C:\\ 5\\", "C:\\ 5\\", {{0, 0, 6}}},
    {"open \\Pau=5", "open \\Pau=5", {{0, 0, 11}}},
    {"\\Pau=5\nx\\y", "\\Pau=5 x\\y", {{0, 0, 10}}}, // a tag never spans a line
    {"\\TooLongForATagName\\", "\\TooLongForATagName\\", {{0, 0, 20}}},
    {"tab\there\x01\x1f|", "tab here  |", {{0, 0, 11}}},
    {"<speak><b>bold</b></speak> [[h@l]]", "<speak><b>bold</b></speak> [[h@l]]", {{0, 0, 34}}},
};

TEST(SpeechScript, DropsTagsAndKeepsPauses)
{
    for (const Case& c : Cases) {
        const SpeechScript script = SpeechScript::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(script.displayText, QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(script.pieces, QList<Piece>(c.pieces.begin(), c.pieces.end())) << c.text;
    }
}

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

TEST(SpeechScript, ManyLongPausesAddUpToABoundedSilence)
{
    const SpeechScript script =
        SpeechScript::parse(QStringLiteral("x\\Pau=60000\\").repeated(1000));
    EXPECT_EQ(script.displayText, QStringLiteral("x").repeated(1000));
    EXPECT_EQ(script.totalPauseMs(), SpeechScript::maxTotalPauseMs);
}

TEST(SpeechScript, CharactersOutsideTheBasicPlaneStayWhole)
{
    const QString text =
        QStringLiteral("\\Chr=Normal\\") + QString::fromUtf8("\xf0\x9f\x98\x80 ok");
    const SpeechScript script = SpeechScript::parse(text);
    EXPECT_EQ(script.displayText, QString::fromUtf8("\xf0\x9f\x98\x80 ok"));
    EXPECT_EQ(script.displayText.size(), 5);
}

} // namespace
