// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/WinampLink.h"

#include <QString>

// A caption without "-" shows no song (the player's own name, or nothing).
inline bool IsSongCaption(const QString& caption)
{
    return caption.contains(u'-');
}

// a song other than the one the caption showed last
inline bool IsNewSong(const QString& caption, const QString& lastCaption)
{
    return IsSongCaption(caption) && caption != lastCaption;
}

// the player's status shows music, playing or paused
inline bool IsPlaying(qint32 status)
{
    return status == WinampLink::Playing || status == WinampLink::Paused;
}
