// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerWindow.h"
#include "player/PlayerWindows.h"

#include <vector>

// The desktop's player windows. Handles are never reused, so a handle kept from before a
// player went away reaches nothing.
class PlayerWindowTable : public PlayerWindows
{
public:
    // the table does not own the window; remove it before it is destroyed
    WindowHandle add(PlayerWindow& window);
    void remove(WindowHandle handle);

    WindowHandle findWindow(const QString& className) const override;
    qint32 sendMessage(WindowHandle window, quint32 message, quint32 wParam,
                       qint32 lParam) override;
    QString windowText(WindowHandle window, int maxCount) const override;

private:
    PlayerWindow* windowOf(WindowHandle handle) const;

    struct Entry
    {
        WindowHandle handle;
        PlayerWindow* window;
    };
    std::vector<Entry> m_entries;
    WindowHandle m_lastHandle = 0;
};
