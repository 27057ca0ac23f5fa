// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdAddress.h"

#include <gtest/gtest.h>

// found by argument-dependent lookup when a comparison fails
static void PrintTo(const MpdAddress& address, std::ostream* out)
{
    *out << address.toDisplayString().toStdString() << " password "
         << address.password.toStdString();
}

namespace {

// Builds an expected address; port 6600 and an empty password are the values the parsers give when
// none is stated.
MpdAddress at(const QString& host, quint16 port = 6600, const QString& password = {})
{
    MpdAddress address;
    address.host = host;
    address.port = port;
    address.password = password;
    return address;
}

// Covers a scheme in any case, a percent-decoded password and path, bracketed IPv6 without its
// brackets and a trailing slash. With an empty authority, the path becomes the host as a socket
// path.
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
        // Success must leave the error string empty, not merely return a value.
        EXPECT_TRUE(error.isEmpty()) << uri;
    }
}

TEST(MpdAddressTest, RefusesMalformedUrisWithAReason)
{
    // Rejects a wrong scheme, an empty host, port 0 and ports over 65535, ports with non-digits or
    // a sign, a path after a network host, and an unclosed or trailing bracket. Each error must
    // quote the URI.
    for (const char* uri : {"http://localhost", "mpd://", "mpd:///", "mpd://host:", "mpd://host:0",
                            "mpd://host:65536", "mpd://host:66x", "mpd://host:+5", "mpd://:6600",
                            "mpd://host/some/path", "mpd://[::1", "mpd://[::1]x"}) {
        QString error;
        EXPECT_EQ(MpdAddress::fromUri(QString::fromUtf8(uri), &error), std::nullopt) << uri;
        EXPECT_TRUE(error.contains(QString::fromUtf8(uri))) << uri << ": " << error.toStdString();
    }
}

TEST(MpdAddressTest, AMalformedAddressIsQuotedWithoutItsPassword)
{
    // In a URI, everything before the last "@" is masked, so "us@er:s3cret" becomes one
    // "(password)".
    const std::pair<const char*, const char*> cases[] = {
        {"mpd://s3cret@", "mpd://(password)@"},
        {"mpd://s3cret@host:0", "mpd://(password)@host:0"},
        {"mpd://s3cret@[::1", "mpd://(password)@[::1"},
        {"mpd://us@er:s3cret@host:99999", "mpd://(password)@host:99999"},
        {"s3cret@host:99999", "(password)@host:99999"},
        {"s3cret@[::1", "(password)@[::1"},
        // MPD_HOST's password ends at its first "@", whatever it holds before
        {"s3/cret@host:99999", "(password)@host:99999"},
    };
    for (const auto& [text, shown] : cases) {
        QString error;
        EXPECT_EQ(MpdAddress::fromText(QString::fromUtf8(text), &error), std::nullopt) << text;
        // Checking for "cret" catches any leftover piece of either password.
        EXPECT_FALSE(error.contains(QStringLiteral("cret"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(shown))) << error.toStdString();
    }
}

// An empty host gives localhost, and surrounding spaces are trimmed. A socket path ignores
// MPD_PORT, so 6601 still gives 6600. "@mpd" has nothing before its "@" and stays whole as the
// host.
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
    // A port that is not a number fails, and the error names MPD_PORT so the user knows which
    // variable to fix.
    EXPECT_EQ(MpdAddress::fromMpdVariables(QStringLiteral("host"), QStringLiteral("http"), &error),
              std::nullopt);
    EXPECT_TRUE(error.contains(QStringLiteral("MPD_PORT"))) << error.toStdString();
}

TEST(MpdAddressTest, ReadsAddressesAsMpdHostWritesThemWithAPort)
{
    const struct
    {
        const char* text;
        MpdAddress expected;
    } cases[] = {
        {"localhost", at("localhost")},
        {"music.example:6601", at("music.example", 6601)},
        {"secret@127.0.0.1:6602", at("127.0.0.1", 6602, "secret")},
        {"secret@host", at("host", 6600, "secret")},
        {"[::1]:6603", at("::1", 6603)},
        {"::1", at("::1")},
        {"/run/mpd/socket", at("/run/mpd/socket")},
        {"@abstract", at("@abstract")},
        {"mpd://other:6605", at("other", 6605)},
    };
    for (const auto& [text, expected] : cases) {
        QString error;
        EXPECT_EQ(MpdAddress::fromText(QString::fromUtf8(text), &error), expected) << text;
        EXPECT_TRUE(error.isEmpty()) << text << ": " << error.toStdString();
    }
    // The same port rules apply to plain text as to URIs, and each error quotes the text.
    for (const char* wrong : {"host:0", "host:65536", "host:http", "[::1]:x"}) {
        QString error;
        EXPECT_EQ(MpdAddress::fromText(QString::fromUtf8(wrong), &error), std::nullopt) << wrong;
        EXPECT_TRUE(error.contains(QString::fromUtf8(wrong))) << error.toStdString();
    }
}

TEST(MpdAddressTest, KnowsAnAddressOnThisMachine)
{
    for (const char* local :
         {"localhost", "127.0.0.1", "127.1.2.3", "::1", "/run/mpd/socket", "@mpd"})
        EXPECT_TRUE(at(QString::fromUtf8(local)).isLocal()) << local;
    for (const char* remote : {"music.example", "192.168.1.20", "2001:db8::1"})
        EXPECT_FALSE(at(QString::fromUtf8(remote)).isLocal()) << remote;
}

TEST(MpdAddressTest, ShowsTheAddressWithoutThePassword)
{
    // The display form drops the password, brackets IPv6, always states the port and gives a
    // socket path with no port.
    EXPECT_EQ(at("host", 6601, "secret").toDisplayString(), QStringLiteral("mpd://host:6601"));
    EXPECT_EQ(at("::1").toDisplayString(), QStringLiteral("mpd://[::1]:6600"));
    EXPECT_EQ(at("/run/mpd/socket", 6600, "secret").toDisplayString(),
              QStringLiteral("mpd:///run/mpd/socket"));
}

} // namespace
