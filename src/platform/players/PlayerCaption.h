// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"

// The player window's caption, as the DJ reads it: "N. Artist - Title - Winamp", with
// " [Stopped]" or " [Paused]" behind it while the player is not playing, so that a restart on
// the same entry shows as a change. A song without an artist reads "N.  - Title - Winamp", an
// untagged one its file name without folder and extension. Empty without an entry. Control
// characters become blanks, and the song is cut so the whole caption keeps to MaxLength.
namespace PlayerCaption {

constexpr int MaxLength = 254;

QString format(const QueueEntry& entry, PlayerStatus status);

} // namespace PlayerCaption
