// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionsAreOptionsAndTheRestIsTheVipName)
{
    const CommandLine plain = CommandLine::parse({QStringLiteral("  Guest "), QString()});
    EXPECT_EQ(plain.vipName, QStringLiteral("Guest"));

    const CommandLine mixed =
        CommandLine::parse({QStringLiteral("--player"), QStringLiteral("mpd://localhost:6601"),
                            QStringLiteral("Anna"), QStringLiteral("Lee")});
    EXPECT_EQ(mixed.player, QStringLiteral("mpd://localhost:6601"));
    EXPECT_EQ(mixed.vipName, QStringLiteral("Anna Lee"));
    EXPECT_TRUE(mixed.error.isEmpty());

    EXPECT_TRUE(CommandLine::parse({QStringLiteral("--help")}).help);
    EXPECT_TRUE(CommandLine::parse({QStringLiteral("--version")}).version);
    EXPECT_EQ(CommandLine::parse({QStringLiteral("--player=none")}).player, QStringLiteral("none"));
}

TEST(CommandLine, UnknownOrIncompleteOptionsAreReported)
{
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("--loud")}).error.isEmpty());
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("--player")}).error.isEmpty());
}

} // namespace
