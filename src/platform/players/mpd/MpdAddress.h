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
    // on this machine: a socket, or a loopback name or address
    bool isLocal() const;
    // the address as a URI without the password, for messages
    QString toDisplayString() const;

    // "mpd://[password@]host[:port]" or "mpd://[password@]/path/to/socket"; nothing, with the
    // reason in error, when the text is not such a URI
    static std::optional<MpdAddress> fromUri(const QString& uri, QString* error = nullptr);
    // MPD's own convention: MPD_HOST is "[password@]host" or a socket path, MPD_PORT a number;
    // empty values mean localhost and 6600
    static std::optional<MpdAddress>
    fromMpdVariables(const QString& mpdHost, const QString& mpdPort, QString* error = nullptr);
    // an address as MPD_HOST writes it, with a port of its own: "[password@]host[:port]",
    // "[password@]/path/to/socket", "@abstract-socket"
    static std::optional<MpdAddress> fromHostText(const QString& text, QString* error = nullptr);
    // either form: a URI starting with "mpd:", or the host text
    static std::optional<MpdAddress> fromText(const QString& text, QString* error = nullptr);

    friend bool operator==(const MpdAddress&, const MpdAddress&) = default;
};
