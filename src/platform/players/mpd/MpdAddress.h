// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Where an MPD listens and the password it wants.
struct MpdAddress
{
    static constexpr quint16 DefaultPort = 6600;

    // a host name or address, or a local socket: a path starting with "/" or an abstract
    // name starting with "@"
    QString host = QStringLiteral("localhost");
    // not used for a socket
    quint16 port = DefaultPort;
    // empty: none is sent
    QString password;

    bool isSocket() const { return host.startsWith(u'/') || host.startsWith(u'@'); }
    // the address as a URI without the password, for messages
    QString toDisplayString() const;

    // "mpd://[password@]host[:port]" or "mpd://[password@]/path/to/socket"; nothing, with the
    // reason in error, when the text is not such a URI
    static std::optional<MpdAddress> fromUri(const QString& uri, QString* error = nullptr);
    // MPD's own convention: MPD_HOST is "[password@]host" or a socket path, MPD_PORT a number;
    // empty values mean localhost and 6600
    static std::optional<MpdAddress>
    fromMpdVariables(const QString& mpdHost, const QString& mpdPort, QString* error = nullptr);
    // The MPD to use: the --player option when given, else MIXTALK_PLAYER when set, else
    // MPD_HOST and MPD_PORT. Nothing for "none", "mpris:..." and, with the reason in error,
    // for a malformed or unknown player.
    static std::optional<MpdAddress> fromEnvironment(const QString& playerOption = QString(),
                                                     QString* error = nullptr);

    friend bool operator==(const MpdAddress&, const MpdAddress&) = default;
};
