// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerChoice.h"

#include <memory>

class Player;

// The players Mixtalk can follow. Each bridge is one line of the table in PlayerBridges.cpp;
// nothing else in the program names a bridge.
namespace PlayerBridges {

// The player the user chose, or, when the user chose none, the first of every bridge's own
// choice that can be reached (MPD as MPD_HOST and MPD_PORT say, then the first MPRIS player).
// Nothing for "none"; nothing, with the reason in error, when no bridge takes the choice.
std::unique_ptr<Player> create(const PlayerChoice& choice, QString* error);

} // namespace PlayerBridges
