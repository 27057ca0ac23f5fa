// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdConfiguration.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace MpdConfiguration {
namespace {

// The port serves assumes when the text sets none; a later "port" setting replaces it.
constexpr quint16 DefaultPort = 6600;
// a configuration file is a few kilobytes; anything larger is not one
constexpr qint64 MaxSize = 1024 * 1024;

// "name value" or "name "value"", at the top level (not inside a block such as audio_output)
struct Setting
{
    QString name;
    QString value;
};

// Walks the text line by line and counts braces: a line ending in "{" opens a block, and a lone
// "}" closes one without going below depth 0, so settings inside audio_output and similar blocks
// are skipped. Blank lines and "#" lines are ignored, and a line with no whitespace has no value
// and is dropped. Every occurrence is kept in file order, so a repeated name appears twice.
QList<Setting> topLevelSettings(const QString& text)
{
    QList<Setting> settings;
    int depth = 0;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.endsWith(u'{')) {
            ++depth;
            continue;
        }
        if (line == u"}") {
            depth = qMax(0, depth - 1);
            continue;
        }
        if (depth > 0)
            continue;
        // The name ends at the first whitespace character, space or tab; the rest, trimmed, is the
        // value.
        const qsizetype gap = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (gap < 0)
            continue;
        QString value = line.mid(gap).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"')) {
            const qsizetype close = value.indexOf(u'"', 1);
            // A quoted value keeps what lies between the quotes, so `port "6601"` gives 6601; with
            // no closing quote it keeps everything after the opening one.
            value = close > 0 ? value.mid(1, close - 1) : value.mid(1);
        }
        settings.append({line.left(gap), value});
    }
    return settings;
}

QString expanded(const QString& path, const QString& home)
{
    // Only a leading "~/" is replaced, and its slash is kept: with home "/home/a", "~/.mpd/socket"
    // becomes "/home/a/.mpd/socket".
    return path.startsWith(QStringLiteral("~/")) ? home + path.mid(1) : path;
}

bool isLoopbackOrAny(const QString& bind)
{
    static const QStringList any = {QStringLiteral("any"),       QStringLiteral("0.0.0.0"),
                                    QStringLiteral("::"),        QStringLiteral("localhost"),
                                    QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    return any.contains(bind, Qt::CaseInsensitive);
}

} // namespace

QStringList candidates()
{
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = home + QStringLiteral("/.config");
    return {configHome + QStringLiteral("/mpd/mpd.conf"), home + QStringLiteral("/.mpdconf"),
            home + QStringLiteral("/.mpd/mpd.conf"), QStringLiteral("/etc/mpd.conf")};
}

bool serves(const QString& text, const MpdAddress& address, const QString& home)
{
    quint16 port = DefaultPort;
    QStringList binds;
    // The last port setting wins, and every bind_to_address is collected, since the text may name
    // several.
    for (const Setting& setting : topLevelSettings(text)) {
        if (setting.name == u"port")
            port = quint16(setting.value.toUInt());
        else if (setting.name == u"bind_to_address")
            binds.append(expanded(setting.value, home));
    }
    // A socket address matches only a bind entry equal to its path after "~" expansion,
    // case-sensitively; the port plays no part.
    if (address.isSocket())
        return binds.contains(address.host);
    if (port != address.port)
        return false;
    // With no bind_to_address at all, the text is taken to listen on the port everywhere, loopback
    // included.
    if (binds.isEmpty())
        return true;
    for (const QString& bind : binds) {
        if (isLoopbackOrAny(bind) || bind.compare(address.host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString findServing(const MpdAddress& address)
{
    for (const QString& path : candidates()) {
        QFile file(path);
        // A file that does not exist reports size 0 and then fails to open, so it is skipped like
        // an oversized one; the first candidate that serves wins.
        if (file.size() > MaxSize || !file.open(QIODevice::ReadOnly))
            continue;
        if (serves(QString::fromUtf8(file.readAll()), address, QDir::homePath()))
            return path;
    }
    return {};
}

} // namespace MpdConfiguration
