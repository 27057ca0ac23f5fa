// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerChoice.h"

#include <QRegularExpression>

#include <arpa/inet.h>

namespace {

// Both tries write into one buffer sized for an in6_addr, which also holds an IPv4 address. A text
// counts as an address when inet_pton reads it as IPv4 or as IPv6 (returns 1), so "::1" passes but
// "[::1]" does not.
bool isIpAddress(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    unsigned char address[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, latin.constData(), address) == 1 ||
           ::inet_pton(AF_INET6, latin.constData(), address) == 1;
}

// what MPD_HOST takes: a socket, "password@host", "host:port" or a bare address
bool looksLikeMpdHost(const QString& text)
{
    // The name part is a bracketed address or a run without ':', '@' or '/', followed by ":" and
    // digits only. So "localhost:6600" and "[::1]:6600" match, while "a:b:6600" fails because the
    // name stops at the first colon.
    static const QRegularExpression hostAndPort(QStringLiteral("^(\\[[^\\]]+\\]|[^:@/]+):\\d+$"));
    // A leading "/" or "@", or any "@" at all, is enough on its own; the port pattern, "localhost"
    // in any case, and a plain IP address are tried after these.
    return text.startsWith(u'/') || text.startsWith(u'@') || text.contains(u'@') ||
           hostAndPort.match(text).hasMatch() ||
           text.compare(u"localhost", Qt::CaseInsensitive) == 0 || isIpAddress(text);
}

} // namespace

QString PlayerChoice::forms()
{
    return QStringLiteral("mpd://[password@]host[:port], mpd:///path/to/socket, host:port, "
                          "mpris:NAME, mpris: or none");
}

QString PlayerChoice::shown(const QString& text)
{
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0)
        return text;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const qsizetype kept = scheme.match(text).capturedEnd();
    return text.left(kept > 0 && kept <= at ? kept : 0) + QStringLiteral("(password)") +
           text.mid(at);
}

// The checks run in this order: blank text gives Automatic, then "none", then a scheme prefix,
// then an MPD_HOST form, and anything else is an error.
std::optional<PlayerChoice> PlayerChoice::parse(const QString& given, QString* error)
{
    const QString text = given.trimmed();
    if (text.isEmpty())
        return PlayerChoice{};
    if (text.compare(u"none", Qt::CaseInsensitive) == 0)
        return PlayerChoice{Kind::None, {}, {}};
    // The lookahead stops "localhost:6600" from reading as scheme "localhost", because everything
    // after its colon is digits. "mpris:" with nothing after it still matches. The whole text,
    // scheme included, goes to the bridge.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+$)"));
    if (const QRegularExpressionMatch match = scheme.match(text); match.hasMatch())
        return PlayerChoice{Kind::Bridge, match.captured(1).toLower(), text};
    if (looksLikeMpdHost(text))
        return PlayerChoice{Kind::Bridge, QStringLiteral("mpd"), text};
    if (error)
        *error = QStringLiteral("unknown player \"%1\": use %2").arg(shown(text), forms());
    return std::nullopt;
}

std::optional<PlayerChoice> PlayerChoice::fromOptionOrEnvironment(const QString& option,
                                                                  QString* error)
{
    // Only an option that is blank after trimming falls back to the environment; parse trims
    // whichever text it gets.
    const QString text =
        option.trimmed().isEmpty() ? qEnvironmentVariable("MIXTALK_PLAYER") : option;
    return parse(text, error);
}
