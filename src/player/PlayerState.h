// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/PlayerWindows.h"

#include <QString>

// The DJ's switch and its link to the player.
struct PlayerState
{
    bool DjActive = false;
    // a transition is under way: the DJ has stopped the player to talk
    bool TalkInProgress = false;
    // The user asked for music (Play, Next, Test): a queue that has run out starts again from
    // its first entry at the next transition. Without it the DJ leaves a finished queue alone.
    bool RestartRequested = false;
    // the player program named by its uninstall entry; empty when none is installed
    QString WinampPath;
    // the player window last looked up, and the reply to the last message
    WindowHandle WinampWindow = 0;
    qint32 WinampReply = 0;
};
