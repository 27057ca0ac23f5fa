// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdAddress.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

// found by argument-dependent lookup when a comparison fails
static void PrintTo(const MpdAddress& address, std::ostream* out)
{
    *out << address.toDisplayString().toStdString() << " password "
         << address.password.toStdString();
}

namespace {

MpdAddress at(const QString& host, quint16 port = 6600, const QString& password = {})
{
    MpdAddress address;
    address.host = host;
    address.port = port;
    address.password = password;
    return address;
}

TEST(MpdAddressTest, ReadsEveryFormOfTheUri)
{
    const struct
    {
        const char* uri;
        MpdAddress expected;
    } cases[] = {
        {"mpd://localhost", at("localhost")},
        {"mpd://music.example:6601", at("music.example", 6601)},
        {"mpd://secret@127.0.0.1:6602", at("127.0.0.1", 6602, "secret")},
        {"MPD://pa%40ss@host", at("host", 6600, "pa@ss")},
        {"mpd://[::1]:6603", at("::1", 6603)},
        {"mpd://[::1]", at("::1")},
        {"mpd://host:6604/", at("host", 6604)},
        {"mpd:///run/mpd/socket", at("/run/mpd/socket")},
        {"mpd://secret@/home/me/.mpd/my%20socket", at("/home/me/.mpd/my socket", 6600, "secret")},
    };
    for (const auto& [uri, expected] : cases) {
        QString error;
        EXPECT_EQ(MpdAddress::fromUri(QString::fromUtf8(uri), &error), expected) << uri;
        EXPECT_TRUE(error.isEmpty()) << uri;
    }
}

TEST(MpdAddressTest, RefusesMalformedUrisWithAReason)
{
    for (const char* uri : {"http://localhost", "mpd://", "mpd:///", "mpd://host:", "mpd://host:0",
                            "mpd://host:65536", "mpd://host:66x", "mpd://host:+5", "mpd://:6600",
                            "mpd://host/some/path", "mpd://[::1", "mpd://[::1]x", "mpd://pw@"}) {
        QString error;
        EXPECT_EQ(MpdAddress::fromUri(QString::fromUtf8(uri), &error), std::nullopt) << uri;
        EXPECT_TRUE(error.contains(QString::fromUtf8(uri))) << uri << ": " << error.toStdString();
    }
}

TEST(MpdAddressTest, FollowsMpdsOwnVariables)
{
    const struct
    {
        const char* host;
        const char* port;
        MpdAddress expected;
    } cases[] = {
        {"", "", at("localhost")},
        {"music.example", "", at("music.example")},
        {"secret@music.example", "6601", at("music.example", 6601, "secret")},
        {"/run/mpd/socket", "6601", at("/run/mpd/socket")},
        {"secret@/run/mpd/socket", "", at("/run/mpd/socket", 6600, "secret")},
        {"@mpd", "", at("@mpd")},
        {" host ", " 6602 ", at("host", 6602)},
    };
    for (const auto& [host, port, expected] : cases) {
        EXPECT_EQ(MpdAddress::fromMpdVariables(QString::fromUtf8(host), QString::fromUtf8(port)),
                  expected)
            << host << " " << port;
    }
    QString error;
    EXPECT_EQ(MpdAddress::fromMpdVariables(QStringLiteral("host"), QStringLiteral("http"), &error),
              std::nullopt);
    EXPECT_TRUE(error.contains(QStringLiteral("MPD_PORT"))) << error.toStdString();
}

TEST(MpdAddressTest, ChoosesBetweenOptionMixtalkPlayerAndMpdVariables)
{
    ScopedEnvironment mpdHost("MPD_HOST", QByteArray("secret@from-mpd-host"));
    ScopedEnvironment mpdPort("MPD_PORT", QByteArray("6610"));
    {
        ScopedEnvironment player("MIXTALK_PLAYER", std::nullopt);
        EXPECT_EQ(MpdAddress::fromEnvironment(), at("from-mpd-host", 6610, "secret"));
        EXPECT_EQ(MpdAddress::fromEnvironment(QStringLiteral("mpd://option:6611")),
                  at("option", 6611));
    }
    {
        ScopedEnvironment player("MIXTALK_PLAYER", QByteArray("mpd://variable:6612"));
        EXPECT_EQ(MpdAddress::fromEnvironment(), at("variable", 6612));
        EXPECT_EQ(MpdAddress::fromEnvironment(QStringLiteral("mpd:///option/socket")),
                  at("/option/socket"));
    }
    for (const char* other : {"none", "NONE", "mpris:audacious", "mpris:"}) {
        ScopedEnvironment player("MIXTALK_PLAYER", QByteArray(other));
        QString error;
        EXPECT_EQ(MpdAddress::fromEnvironment(QString(), &error), std::nullopt) << other;
        EXPECT_TRUE(error.isEmpty()) << other << ": not MPD, and not an error";
    }
    for (const char* wrong : {"winamp", "mpd://host:port"}) {
        ScopedEnvironment player("MIXTALK_PLAYER", QByteArray(wrong));
        QString error;
        EXPECT_EQ(MpdAddress::fromEnvironment(QString(), &error), std::nullopt) << wrong;
        EXPECT_TRUE(error.contains(QString::fromUtf8(wrong))) << error.toStdString();
    }
}

TEST(MpdAddressTest, ShowsTheAddressWithoutThePassword)
{
    EXPECT_EQ(at("host", 6601, "secret").toDisplayString(), QStringLiteral("mpd://host:6601"));
    EXPECT_EQ(at("::1").toDisplayString(), QStringLiteral("mpd://[::1]:6600"));
    EXPECT_EQ(at("/run/mpd/socket", 6600, "secret").toDisplayString(),
              QStringLiteral("mpd:///run/mpd/socket"));
}

} // namespace
