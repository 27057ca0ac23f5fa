// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

using WindowHandle = quint32; // 0: no window

// The player windows of the desktop, found by class and driven by messages.
class PlayerWindows
{
public:
    virtual ~PlayerWindows() = default;
    // FindWindowA(class, no title): the first window of that class, or 0
    virtual WindowHandle findWindow(const QString& className) const = 0;
    // SendMessageA: the window's reply, 0 when the window does not exist
    virtual qint32 sendMessage(WindowHandle window, quint32 message, quint32 wParam,
                               qint32 lParam) = 0;
    // GetWindowTextA: at most maxCount - 1 characters of the caption, empty without a window
    virtual QString windowText(WindowHandle window, int maxCount) const = 0;
};
