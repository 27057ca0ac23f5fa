// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedPlayer.h"

#include "player/WinampLink.h"

qint32 ScriptedPlayer::handleMessage(quint32 message, quint32 wParam, qint32 lParam)
{
    // The message is recorded before the handler runs, so the handler already finds it in
    // messages().
    m_messages.append({message, wParam, lParam});
    if (m_handler)
        return m_handler(m_messages.back());
    // Without a handler, only the status query gets an answer other than 0.
    if (message == WinampLink::WM_USER && lParam == WinampLink::StatusQuery)
        return m_status;
    return 0;
}

QList<quint32> ScriptedPlayer::commands() const
{
    QList<quint32> result;
    for (const Message& message : m_messages) {
        // A WM_COMMAND carries its command number in wParam.
        if (message.message == WinampLink::WM_COMMAND)
            result.append(message.wParam);
    }
    return result;
}
