// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdCaption.h"

namespace MpdCaption {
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
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

QString format(int position, const QString& artist, const QString& title, const QString& uri)
{
    QString song = oneLine(title);
    if (song.isEmpty())
        song = oneLine(baseName(uri));
    const QString singer = oneLine(artist);
    if (!singer.isEmpty())
        song = singer + QStringLiteral(" - ") + song;
    QString caption =
        QString::number(position) + QStringLiteral(". ") + song + QStringLiteral(" - Winamp");
    if (caption.size() > MaxLength) {
        // never leave half of a surrogate pair at the end
        caption.truncate(caption.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength);
    }
    return caption;
}

} // namespace MpdCaption
