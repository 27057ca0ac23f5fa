// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdAddress.h"

#include <QUrl>

#include <arpa/inet.h>
#include <unistd.h>

namespace {

// Stores the reason only when the caller passed somewhere to put it, and returns nothing so a
// parser can end with "return failure(...)".
std::optional<MpdAddress> failure(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Accepts only 1 to 65535 written as plain digits: "6600" gives 6600, while "0", "70000", "+80"
// and "abc" give nothing.
std::optional<quint16> portNumber(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535 || text.startsWith(u'+'))
        return std::nullopt;
    return static_cast<quint16>(value);
}

// Undoes percent-encoding and reads the bytes as UTF-8, so "p%40ss" becomes "p@ss".
QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// The address as a message may quote it: a password in it is never shown.
QString withoutPassword(const QString& text)
{
    const QString scheme = QStringLiteral("mpd://");
    const qsizetype start = text.startsWith(scheme, Qt::CaseInsensitive) ? scheme.size() : 0;
    // A bare socket path or abstract name carries no password, so it is shown as it is.
    if (start == 0 && (text.startsWith(u'/') || text.startsWith(u'@')))
        return text;
    // a URI's authority ends at its path; MPD_HOST's password may hold a "/" of its own
    const qsizetype slash = start > 0 ? text.indexOf(u'/', start) : -1;
    const qsizetype end = slash < 0 ? text.size() : slash;
    // a URI's password ends at the authority's last "@", MPD_HOST's at its first
    const qsizetype at = start > 0 ? text.lastIndexOf(u'@', end - 1) : text.indexOf(u'@');
    if (at < start || at >= end)
        return text;
    return text.left(start) + QStringLiteral("(password)") + text.mid(at);
}

} // namespace

QString MpdAddress::toDisplayString() const
{
    if (host.startsWith(u'/'))
        return QStringLiteral("mpd://") + host;
    if (isSocket())
        return host;
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return QStringLiteral("mpd://%1:%2").arg(shownHost).arg(port);
}

std::optional<MpdAddress> MpdAddress::fromUri(const QString& uri, QString* error)
{
    const QString scheme = QStringLiteral("mpd://");
    const QString shown = withoutPassword(uri);
    if (!uri.startsWith(scheme, Qt::CaseInsensitive))
        return failure(error, QStringLiteral("\"%1\" does not start with mpd://").arg(shown));
    const QString rest = uri.mid(scheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    QString authority = slash < 0 ? rest : rest.left(slash);
    const QString path = slash < 0 ? QString() : rest.mid(slash);

    MpdAddress address;
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        address.password = decoded(authority.left(at));
        authority = authority.mid(at + 1);
    }

    if (authority.isEmpty()) {
        // A path of "/" alone names no socket.
        if (path.size() < 2)
            return failure(error, QStringLiteral("\"%1\" names no host and no socket").arg(shown));
        address.host = decoded(path);
        return address;
    }
    if (!path.isEmpty() && path != u"/")
        return failure(error,
                       QStringLiteral("\"%1\": a host and a socket path at once").arg(shown));

    QString hostPart = authority;
    QString portPart;
    // Inside brackets the colons belong to the host; after "]" only nothing or ":port" may follow.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        if (close < 0)
            return failure(error, QStringLiteral("\"%1\": unclosed \"[\"").arg(shown));
        hostPart = authority.mid(1, close - 1);
        const QString after = authority.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return failure(error, QStringLiteral("\"%1\": text after \"]\"").arg(shown));
        portPart = after.mid(1);
        if (after.startsWith(u':') && portPart.isEmpty())
            return failure(error, QStringLiteral("\"%1\": no port after \":\"").arg(shown));
    } else if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0) {
        hostPart = authority.left(colon);
        portPart = authority.mid(colon + 1);
        if (portPart.isEmpty())
            return failure(error, QStringLiteral("\"%1\": no port after \":\"").arg(shown));
    }
    if (hostPart.isEmpty())
        return failure(error, QStringLiteral("\"%1\" names no host").arg(shown));
    // The host is decoded only after the split, so an encoded ":" cannot be taken for the port
    // separator. Without a port the default of 6600 stays.
    address.host = decoded(hostPart);
    if (!portPart.isEmpty()) {
        const auto port = portNumber(portPart);
        if (!port)
            return failure(error, QStringLiteral("\"%1\": the port must be a number from 1 to "
                                                 "65535")
                                      .arg(shown));
        address.port = *port;
    }
    return address;
}

std::optional<MpdAddress> MpdAddress::fromMpdVariables(const QString& mpdHost,
                                                       const QString& mpdPort, QString* error)
{
    // Example: "pw@host" gives password "pw" and host "host", while "@name" keeps its "@" as an
    // abstract socket. An empty MPD_HOST leaves localhost.
    MpdAddress address;
    QString host = mpdHost.trimmed();
    // as libmpdclient reads it: a leading "@" is an abstract socket, not a password
    if (const qsizetype at = host.indexOf(u'@'); at > 0) {
        address.password = host.left(at);
        host = host.mid(at + 1);
    }
    if (!host.isEmpty())
        address.host = host;
    const QString port = mpdPort.trimmed();
    // isSocket is checked on the host just set, so MPD_PORT is ignored, even when it is not a
    // number, for a socket.
    if (!port.isEmpty() && !address.isSocket()) {
        const auto number = portNumber(port);
        if (!number)
            return failure(error,
                           QStringLiteral("MPD_PORT \"%1\" is not a port number").arg(mpdPort));
        address.port = *number;
    }
    return address;
}

std::optional<MpdAddress> MpdAddress::fromHostText(const QString& text, QString* error)
{
    QString host = text.trimmed();
    QString port;
    const QString shown = withoutPassword(host);
    // A port is split off only after a single colon or a "]", so "host:6601" and "[::1]:6601" lose
    // their port, while "::1" stays whole. host.left(at + 1) keeps any "pw@" prefix and is empty
    // when there is no "@".
    if (!host.startsWith(u'/') && !host.startsWith(u'@')) {
        const qsizetype at = host.indexOf(u'@');
        const QString address = at >= 0 ? host.mid(at + 1) : host;
        if (address.startsWith(u'[')) {
            const qsizetype close = address.indexOf(u']');
            if (close < 0)
                return failure(error, QStringLiteral("\"%1\": unclosed \"[\"").arg(shown));
            if (address.mid(close + 1).startsWith(u':'))
                port = address.mid(close + 2);
            host = host.left(at + 1) + address.mid(1, close - 1);
        } else if (const qsizetype colon = address.lastIndexOf(u':');
                   colon >= 0 && address.indexOf(u':') == colon) {
            port = address.mid(colon + 1);
            host = host.left(at + 1) + address.left(colon);
        }
    }
    std::optional<MpdAddress> address = fromMpdVariables(host, port, error);
    // The port is the only thing fromMpdVariables can refuse, so its message is replaced by one
    // that quotes the whole text with the password hidden.
    if (!address && error)
        *error = QStringLiteral("\"%1\": the port must be a number from 1 to 65535").arg(shown);
    return address;
}

std::optional<MpdAddress> MpdAddress::fromText(const QString& text, QString* error)
{
    if (text.trimmed().startsWith(u"mpd:", Qt::CaseInsensitive))
        return fromUri(text.trimmed(), error);
    return fromHostText(text, error);
}

bool MpdAddress::isLocal() const
{
    if (isSocket() || host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // One byte of the buffer is kept back, so the name stays zero-terminated even when gethostname
    // cuts it short.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 &&
        host.compare(QString::fromLocal8Bit(name), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (::inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}
