// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerChoice.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Kind = PlayerChoice::Kind;

// Blank text is Automatic, and "none" in any letter case is None. Text with a scheme is Bridge,
// with the scheme lowercased ("MPD:" gives "mpd"). Bare MPD_HOST forms also read as Bridge "mpd":
// host, host:port, password@host, bracketed IPv6 with port, and an absolute socket path.
TEST(PlayerChoiceTest, ReadsEveryFormOfChoice)
{
    const struct
    {
        const char* text;
        Kind kind;
        const char* scheme;
    } cases[] = {
        {"", Kind::Automatic, ""},
        {"  ", Kind::Automatic, ""},
        {"none", Kind::None, ""},
        {"NONE", Kind::None, ""},
        {"mpd://localhost:6600", Kind::Bridge, "mpd"},
        {"MPD:///run/mpd/socket", Kind::Bridge, "mpd"},
        {"mpris:audacious", Kind::Bridge, "mpris"},
        {"mpris:", Kind::Bridge, "mpris"},
        {"vlc:something", Kind::Bridge, "vlc"}, // a scheme no bridge takes: refused later
        // as MPD_HOST takes them
        {"localhost:6601", Kind::Bridge, "mpd"},
        {"secret@music.example", Kind::Bridge, "mpd"},
        {"secret@music.example:6602", Kind::Bridge, "mpd"},
        {"[::1]:6603", Kind::Bridge, "mpd"},
        {"/run/mpd/socket", Kind::Bridge, "mpd"},
        {"localhost", Kind::Bridge, "mpd"},
        {"192.168.1.20", Kind::Bridge, "mpd"},
    };
    for (const auto& [text, kind, scheme] : cases) {
        QString error;
        const auto choice = PlayerChoice::parse(QString::fromUtf8(text), &error);
        // ASSERT ends the test at the first text that fails to parse, printing the error parse
        // wrote.
        ASSERT_TRUE(choice.has_value()) << text << ": " << error.toStdString();
        EXPECT_EQ(choice->kind, kind) << text;
        EXPECT_EQ(choice->scheme, QString::fromUtf8(scheme)) << text;
    }
}

// A bare word that is neither "none" nor an MPD_HOST form is refused. The error must quote the
// word back and list the accepted forms.
TEST(PlayerChoiceTest, RefusesAWordThatNamesNoPlayer)
{
    for (const char* wrong : {"winamp", "audacious", "mpd is mine"}) {
        QString error;
        EXPECT_FALSE(PlayerChoice::parse(QString::fromUtf8(wrong), &error).has_value()) << wrong;
        EXPECT_TRUE(error.contains(QString::fromUtf8(wrong))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("mpris:NAME"))) << "names the forms";
    }
}

TEST(PlayerChoiceTest, AChoiceIsQuotedWithoutWhatMayBeAPassword)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"vlc:main", "vlc:main"},
        {"mpdd://s3cret@host:6600", "mpdd://(password)@host:6600"},
        {"vlc://us@er:s3cret@host", "vlc://(password)@host"},
        // MPD_HOST's form with a colon in the password reads as a scheme of its own
        {"ab:s3cret@host", "(password)@host"},
        {"s3/cret@host", "(password)@host"},
    };
    // Compares the masked text for each row, naming the input on failure.
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(PlayerChoice::shown(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
}

// A non-empty option decides the choice. An empty one falls back to MIXTALK_PLAYER, and with that
// unset the choice is Automatic.
TEST(PlayerChoiceTest, TheOptionWinsOverTheVariable)
{
    // The variable names an MPRIS player for the first two calls.
    ScopedEnvironment player("MIXTALK_PLAYER", QByteArray("mpris:audacious"));
    // The arrow assumes the optional holds a value; an empty option here must take the variable's
    // choice.
    EXPECT_EQ(PlayerChoice::fromOptionOrEnvironment(QString())->scheme, QStringLiteral("mpris"));
    EXPECT_EQ(PlayerChoice::fromOptionOrEnvironment(QStringLiteral("mpd://x"))->scheme,
              QStringLiteral("mpd"));
    // nullopt unsets the variable, which the Automatic expectation below depends on.
    ScopedEnvironment unset("MIXTALK_PLAYER", std::nullopt);
    EXPECT_EQ(PlayerChoice::fromOptionOrEnvironment(QString())->kind, Kind::Automatic);
}

} // namespace
