// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The songs around the current transition, and the watcher's memory of the player.
struct SongState
{
    QString CurrentArtist;
    QString CurrentTitle; // in single quotes
    QString PreviousArtist;
    QString PreviousTitle;
    // the last caption accepted as a song; never cleared
    QString LastCaption;
    // stop-after-track has been asked for the song now playing
    bool StopRequested = false;
    // transitions in a row at which the DJ stayed silent
    qint16 DjlessCount = 0;
};
