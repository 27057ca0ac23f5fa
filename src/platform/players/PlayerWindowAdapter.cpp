// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerWindowAdapter.h"

#include "platform/players/Player.h"
#include "platform/players/PlayerCaption.h"
#include "player/WinampLink.h"

// Calling follow once here puts a player that is already reachable into the table without waiting
// for its first changed signal.
PlayerWindowAdapter::PlayerWindowAdapter(PlayerWindowTable& table, Player& player, QObject* parent)
    : QObject(parent), m_table(table), m_player(player)
{
    connect(&m_player, &Player::changed, this, &PlayerWindowAdapter::follow);
    follow();
}

// The table keeps a raw pointer to this window, so the entry has to leave the table before the
// window is destroyed.
PlayerWindowAdapter::~PlayerWindowAdapter()
{
    if (m_handle)
        m_table.remove(m_handle);
}

// Handle 0 means the window is not in the table, since the table's handles start at 1. The window
// is added at most once and removed once.
void PlayerWindowAdapter::follow()
{
    if (m_player.isReachable() && !m_handle) {
        m_handle = m_table.add(*this);
    } else if (!m_player.isReachable() && m_handle) {
        m_table.remove(m_handle);
        m_handle = 0;
    }
}

QString PlayerWindowAdapter::className() const
{
    return WinampLink::WindowClass;
}

// Reachability is read live, so findWindow passes over the window in the gap between the player
// going away and follow removing the window.
bool PlayerWindowAdapter::isPresent() const
{
    return m_player.isReachable();
}

QString PlayerWindowAdapter::caption() const
{
    return PlayerCaption::format(m_player.entry(), m_player.status());
}

// The result is 0 when the player cannot be reached, for messages it does not know, and after
// every command.
qint32 PlayerWindowAdapter::handleMessage(quint32 message, quint32 wParam, qint32 lParam)
{
    if (!m_player.isReachable())
        return 0;
    if (message == WinampLink::WM_USER) {
        // Under WM_USER only the status query gets an answer; any other lParam gives 0.
        if (lParam != WinampLink::StatusQuery)
            return 0;
        switch (m_player.status()) {
        case PlayerStatus::Playing:
            return WinampLink::Playing;
        case PlayerStatus::Paused:
            return WinampLink::Paused;
        case PlayerStatus::Stopped:
            return WinampLink::Stopped;
        }
        // The switch above covers every PlayerStatus, so this return is reached only for a value
        // outside the enum.
        return WinampLink::Stopped;
    }
    if (message == WinampLink::WM_CLOSE) {
        m_player.close();
        return 0;
    }
    if (message != WinampLink::WM_COMMAND)
        return 0;
    switch (wParam) {
    case WinampLink::CommandPlay:
        m_player.play();
        break;
    case WinampLink::CommandPause:
        m_player.pause();
        break;
    case WinampLink::CommandStop:
        m_player.stop();
        break;
    case WinampLink::CommandNext:
        m_player.next();
        break;
    case WinampLink::CommandStartOfPlaylist:
        m_player.first();
        break;
    case WinampLink::CommandFadeStop:
        m_player.fadeStop();
        break;
    case WinampLink::CommandStopAfterTrack:
        m_player.stopAfterTrack();
        break;
    case WinampLink::CommandVisualisation:
        // The toggle runs only when visualisationUnavailable gives no reason; otherwise the
        // command is dropped quietly.
        if (m_player.visualisationUnavailable().isEmpty())
            m_player.toggleVisualisation();
        break;
    default:
        break;
    }
    return 0;
}
