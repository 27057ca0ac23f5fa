// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A window a player bridge keeps in the table while its player can be reached.
class PlayerWindow
{
public:
    virtual ~PlayerWindow() = default;
    virtual QString className() const = 0;
    virtual qint32 handleMessage(quint32 message, quint32 wParam, qint32 lParam) = 0;
    virtual QString caption() const = 0;
    // a window in the table that cannot be found for now (its player just went away)
    virtual bool isPresent() const { return true; }
};
