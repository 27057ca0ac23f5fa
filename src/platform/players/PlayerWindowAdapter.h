// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerWindow.h"
#include "platform/players/PlayerWindowTable.h"

#include <QObject>

class Player;

// A player as the DJ knows players: a window of class "Winamp v1.x" that answers the player's
// message numbers and shows the song in its caption. The window is in the table exactly while
// the player can be reached.
class PlayerWindowAdapter : public QObject, public PlayerWindow
{
    Q_OBJECT
public:
    PlayerWindowAdapter(PlayerWindowTable& table, Player& player, QObject* parent = nullptr);
    ~PlayerWindowAdapter() override;

    QString className() const override;
    qint32 handleMessage(quint32 message, quint32 wParam, qint32 lParam) override;
    QString caption() const override;
    // the player can be reached: also between its going away and the window's removal
    bool isPresent() const override;

    WindowHandle handle() const { return m_handle; }

private:
    void follow();

    PlayerWindowTable& m_table;
    Player& m_player;
    WindowHandle m_handle = 0;
};
