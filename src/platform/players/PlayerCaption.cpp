// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerCaption.h"

#include <QUrl>

namespace PlayerCaption {
namespace {

// a tag may hold line breaks or tabs; a caption is one line
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return line.trimmed();
}

// the last path segment without its extension; URLs and paths alike
QString baseName(const QString& uri)
{
    QString name = uri.section(u'/', -1);
    if (name.isEmpty())
        name = uri;
    if (uri.contains(QStringLiteral("://")))
        name = QUrl::fromPercentEncoding(name.toUtf8());
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QString cut(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // never leave half of a surrogate pair at the end
    return text.left(length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length);
}

} // namespace

QString format(const QueueEntry& entry, PlayerStatus status)
{
    if (!entry.exists())
        return {};
    const QString title = oneLine(entry.song.title);
    const QString artist = oneLine(entry.song.artist);
    QString song;
    if (!title.isEmpty()) {
        song = artist + QStringLiteral(" - ") + title;
    } else {
        const QString file = oneLine(baseName(entry.song.uri));
        song = artist.isEmpty() ? file : artist + QStringLiteral(" - ") + file;
    }
    // a player may number its last entry with the largest int
    const QString front = QString::number(qint64(entry.position) + 1) + QStringLiteral(". ");
    const QString back = QStringLiteral(" - Winamp") +
                         (status == PlayerStatus::Stopped  ? QStringLiteral(" [Stopped]")
                          : status == PlayerStatus::Paused ? QStringLiteral(" [Paused]")
                                                           : QString());
    return front + cut(song, MaxLength - front.size() - back.size()) + back;
}

} // namespace PlayerCaption
