// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the watcher read from the player.
struct WatchState
{
    // the caption read last from the player
    QString PlayerCaption;
};
