// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerWindowTable.h"

#include <algorithm>

// The handle is pre-incremented, so the first one is 1 and 0 stays free to mean no window.
// m_lastHandle only grows, so no handle is ever handed out twice.
WindowHandle PlayerWindowTable::add(PlayerWindow& window)
{
    m_entries.push_back({++m_lastHandle, &window});
    return m_lastHandle;
}

// A handle that is not in the table is ignored.
void PlayerWindowTable::remove(WindowHandle handle)
{
    std::erase_if(m_entries, [handle](const Entry& entry) { return entry.handle == handle; });
}

// The first window in the order of adding whose isPresent holds and whose class name matches,
// ignoring case, wins; with no match the result is 0.
WindowHandle PlayerWindowTable::findWindow(const QString& className) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.window->isPresent() &&
               entry.window->className().compare(className, Qt::CaseInsensitive) == 0;
    });
    return found == m_entries.end() ? 0 : found->handle;
}

qint32 PlayerWindowTable::sendMessage(WindowHandle window, quint32 message, quint32 wParam,
                                      qint32 lParam)
{
    PlayerWindow* target = windowOf(window);
    return target ? target->handleMessage(message, wParam, lParam) : 0;
}

// The caption is cut to maxCount - 1 characters, so maxCount 10 gives at most 9. A maxCount of 0
// or less, or an unknown handle, gives an empty string.
QString PlayerWindowTable::windowText(WindowHandle window, int maxCount) const
{
    const PlayerWindow* target = windowOf(window);
    return target && maxCount > 0 ? target->caption().left(maxCount - 1) : QString();
}

PlayerWindow* PlayerWindowTable::windowOf(WindowHandle handle) const
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [handle](const Entry& entry) { return entry.handle == handle; });
    return found == m_entries.end() ? nullptr : found->window;
}
