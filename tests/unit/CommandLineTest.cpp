// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionsAreOptionsAndTheRestIsTheVipName)
{
    // An empty trailing argument and the outer blanks leave no trace in the name: "  Guest "
    // followed by an empty string gives just "Guest".
    const CommandLine plain = CommandLine::parse({QStringLiteral("  Guest "), QString()});
    EXPECT_EQ(plain.vipName, QStringLiteral("Guest"));

    // --player takes the argument after it as its value, and the words left over are joined with
    // one space, so Anna and Lee become "Anna Lee".
    const CommandLine mixed =
        CommandLine::parse({QStringLiteral("--player"), QStringLiteral("mpd://localhost:6601"),
                            QStringLiteral("Anna"), QStringLiteral("Lee")});
    EXPECT_EQ(mixed.player, QStringLiteral("mpd://localhost:6601"));
    EXPECT_EQ(mixed.vipName, QStringLiteral("Anna Lee"));
    EXPECT_TRUE(mixed.error.isEmpty());

    for (const char* help : {"--help", "-h"})
        EXPECT_TRUE(CommandLine::parse({QString::fromLatin1(help)}).help) << help;
    for (const char* version : {"--version", "-V"})
        EXPECT_TRUE(CommandLine::parse({QString::fromLatin1(version)}).version) << version;
    // Only the listed spellings are options. -v differs from -V in letter case, so, like -Jo-, it
    // stays a word of the name and version stays false.
    const CommandLine dashed = CommandLine::parse({QStringLiteral("-v"), QStringLiteral("-Jo-")});
    EXPECT_EQ(dashed.vipName, QStringLiteral("-v -Jo-")) << "other dashed words are the name";
    EXPECT_FALSE(dashed.version);
    // The --player=value form sets the player just as the two-argument form does.
    EXPECT_EQ(CommandLine::parse({QStringLiteral("--player=none")}).player, QStringLiteral("none"));
}

TEST(CommandLine, UnknownOrIncompleteOptionsAreReported)
{
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("--loud")}).error.isEmpty());
    // --player as the last argument has no value to take, and this is reported as an error.
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("--player")}).error.isEmpty());
    // a mistyped --player= keeps its password out of the message
    EXPECT_EQ(CommandLine::parse({QStringLiteral("--plyer=mpd://s3cret@host:6600")}).error,
              QStringLiteral("unknown option --plyer"));
}

} // namespace
