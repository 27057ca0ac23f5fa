// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/PlayerWindows.h"

#include <QString>

struct PlayerState;

// The player's message vocabulary. The window is looked up by its class before every use
// and the handle kept in WinampWindow; the reply of each message lands in WinampReply.
class WinampLink
{
public:
    static inline const QString WindowClass = QStringLiteral("Winamp v1.x");

    enum Message : quint32 { WM_CLOSE = 16, WM_COMMAND = 273, WM_USER = 1024 };
    enum Command : quint32 {
        CommandPlay = 40045,
        CommandPause = 40046,
        CommandStop = 40047,
        CommandNext = 40048,
        CommandFadeStop = 40147,
        CommandStartOfPlaylist = 40154,
        CommandStopAfterTrack = 40157,
        CommandVisualisation = 40192,
    };
    static constexpr qint32 StatusQuery = 104;
    static constexpr int TitleBufferLength = 255;
    enum Status : qint32 { Stopped = 0, Playing = 1, Paused = 3 };

    WinampLink(PlayerState& player, PlayerWindows& windows) : m_player(player), m_windows(windows)
    {}

    // FindWindowA by class; stores and answers the handle (0: not running)
    WindowHandle FindWinamp();
    bool IsRunning() { return FindWinamp() != 0; }

    // 1 playing, 3 paused, anything else stopped (0 also without a window)
    qint32 PlayerStatus();
    qint32 CmdPlay() { return command(CommandPlay); }
    qint32 CmdPause() { return command(CommandPause); }
    qint32 CmdStop() { return command(CommandStop); }
    qint32 CmdNext() { return command(CommandNext); }
    qint32 CmdFadeStop() { return command(CommandFadeStop); }
    qint32 CmdStartOfPlaylist() { return command(CommandStartOfPlaylist); }
    qint32 CmdStopAfterTrack() { return command(CommandStopAfterTrack); }
    qint32 CmdVisualisation() { return command(CommandVisualisation); }
    qint32 ClosePlayer();
    // the caption, at most TitleBufferLength - 1 characters; empty without a window
    QString ReadPlayerTitle();

private:
    qint32 command(Command id);
    qint32 send(quint32 message, quint32 wParam, qint32 lParam);

    PlayerState& m_player;
    PlayerWindows& m_windows;
};
