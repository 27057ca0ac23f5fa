// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/TitleParsing.h"

#include "common/Services.h"
#include "library/TextFile.h"
#include "panel/ControlPanel.h"
#include "talk/SongState.h"
#include "watch/WatchState.h"

namespace {

// leading and trailing space characters only
QString trim(const QString& text)
{
    return TextFile::trimSpaces(text);
}

// the text before the first ".wma" in any letter case, trimmed; text itself when there is none
QString beforeWma(const QString& text)
{
    const qsizetype at = text.indexOf(QStringLiteral(".wma"), 0, Qt::CaseInsensitive);
    return at < 0 ? text : trim(text.left(at));
}

} // namespace

void GetNewSongDetails(const WatchState& watch, SongState& song, Services& services)
{
    QString text = watch.PlayerCaption;
    if (const qsizetype at = text.indexOf(QStringLiteral(". ")); at >= 0)
        text = text.mid(at + 2);
    if (const qsizetype at = text.indexOf(QStringLiteral(" - Winamp")); at >= 0)
        text.truncate(at);
    // a file name rather than tags: the previous song's details stay
    if (text.contains(QStringLiteral(".mp3"), Qt::CaseInsensitive))
        return;

    QString artist;
    QString title;
    if (const qsizetype at = text.indexOf(QStringLiteral(" - ")); at >= 0) {
        artist = trim(text.left(at));
        title = trim(text.mid(at + 3));
    } else {
        artist = trim(text);
    }
    title = beforeWma(title);
    artist = beforeWma(artist);

    // "(Artist) Title": what follows the parenthesis is the title
    if (const qsizetype close = artist.indexOf(u')'); close >= 0) {
        title = trim(artist.mid(close + 1));
        artist = trim(artist.left(close + 1));
    } else {
        artist = u'(' + trim(artist) + u')';
    }
    artist = trim(artist);
    if (artist.isEmpty() || artist == u"()")
        artist = QStringLiteral("(I have no idea who)");
    if (artist.startsWith(u'('))
        artist.remove(0, 1);
    if (artist.endsWith(u')'))
        artist.chop(1);

    title = u'\'' + trim(title) + u'\'';
    if (title == u"''")
        title = QStringLiteral("Some song");

    song.CurrentArtist = artist;
    song.CurrentTitle = title;
    services.panel.setText(Control::CurrentArtist, artist);
    services.panel.setText(Control::CurrentSong, title);
}
