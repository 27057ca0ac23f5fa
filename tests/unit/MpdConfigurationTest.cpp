// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdConfiguration.h"

#include <gtest/gtest.h>

namespace {

// Builds an address from a host and a port, with 6600 as the default port.
MpdAddress at(const QString& host, quint16 port = 6600)
{
    MpdAddress address;
    address.host = host;
    address.port = port;
    return address;
}

// Open starts mpd with the configuration that listens where Mixtalk looks for it, and none
// that listens elsewhere.
TEST(MpdConfigurationTest, KnowsWhichConfigurationListensOnAnAddress)
{
    // Stands for the home directory when "~" is expanded, so "~/.mpd/socket" is matched against
    // "/home/me/.mpd/socket".
    const QString home = QStringLiteral("/home/me");
    const struct
    {
        const char* name;
        const char* text;
        // The host and port a client would connect to, or a socket path given as the host.
        MpdAddress address;
        // Whether serves() should report that this text makes mpd listen at that address.
        bool serves;
    } cases[] = {
        {"defaults: every interface, port 6600", "music_directory \"~/Music\"\n", at("localhost"),
         true},
        {"another port", "port \"6601\"\n", at("localhost"), false},
        {"that port", "port \"6601\"\n", at("127.0.0.1", 6601), true},
        {"unquoted values", "port 6601\nbind_to_address any\n", at("::1", 6601), true},
        {"loopback only", "bind_to_address \"127.0.0.1\"\n", at("localhost"), true},
        {"a socket only", "bind_to_address \"~/.mpd/socket\"\n", at("localhost"), false},
        {"that socket", "bind_to_address \"~/.mpd/socket\"\n", at("/home/me/.mpd/socket"), true},
        {"a port inside an output block is not MPD's",
         "audio_output {\n  type \"httpd\"\n  port \"8000\"\n}\n", at("localhost"), true},
        {"commented out", "# port \"6601\"\n", at("localhost"), true},
    };
    for (const auto& test : cases) {
        // Streaming the case name identifies which configuration text failed.
        EXPECT_EQ(MpdConfiguration::serves(QString::fromUtf8(test.text), test.address, home),
                  test.serves)
            << test.name;
    }
}

} // namespace
