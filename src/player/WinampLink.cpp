// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/WinampLink.h"

#include "player/PlayerState.h"

WindowHandle WinampLink::FindWinamp()
{
    // Looked up again on every call, so a player closed and started anew is found by its new
    // handle.
    m_player.WinampWindow = m_windows.findWindow(WindowClass);
    return m_player.WinampWindow;
}

qint32 WinampLink::PlayerStatus()
{
    FindWinamp();
    // Without a window send answers 0, which reads as Stopped.
    return send(WM_USER, 0, StatusQuery);
}

qint32 WinampLink::ClosePlayer()
{
    FindWinamp();
    return send(WM_CLOSE, 0, 0);
}

QString WinampLink::ReadPlayerTitle()
{
    FindWinamp();
    // The cap holds even when windowText returns a longer caption.
    return m_windows.windowText(m_player.WinampWindow, TitleBufferLength)
        .left(TitleBufferLength - 1);
}

qint32 WinampLink::command(Command id)
{
    FindWinamp();
    return send(WM_COMMAND, id, 0);
}

qint32 WinampLink::send(quint32 message, quint32 wParam, qint32 lParam)
{
    // Handle 0 sends nothing and records reply 0, replacing the previous reply in WinampReply.
    m_player.WinampReply = m_player.WinampWindow ? m_windows.sendMessage(m_player.WinampWindow,
                                                                         message, wParam, lParam)
                                                 : 0;
    return m_player.WinampReply;
}
