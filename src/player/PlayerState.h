// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/PlayerWindows.h"

#include <QString>

// What the listener asked of the DJ's turn while it ran; the turn acts on it when it goes on.
struct TurnRequests
{
    // Play: the words end and the song plays
    bool play = false;
    // Next: the turn moves on one entry
    bool next = false;
    // Pause: the music waits after the words until Pause or Play is pressed again
    bool hold = false;

    bool any() const { return play || next || hold; }
};

// The DJ's switch and its link to the player.
struct PlayerState
{
    bool DjActive = false;
    // The DJ's turn runs: from the end of a song, through the talk, until the music plays again.
    // The player buttons are then requests to the turn.
    bool TurnRunning = false;
    TurnRequests Requests;
    // The user asked for music (Play, Next, Test): a queue that has run out starts again from
    // its first entry at the next transition. Without it the DJ leaves a finished queue alone.
    bool RestartRequested = false;
    // the player program named by its uninstall entry; empty when none is installed
    QString WinampPath;
    // the player window last looked up, and the reply to the last message
    WindowHandle WinampWindow = 0;
    qint32 WinampReply = 0;
};
