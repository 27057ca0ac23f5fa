// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Task.h"

struct DjSettings;
struct PlayerState;
struct Stage;
struct TalkState;
struct Services;

// Waits until the character has finished its last request, at most 30 seconds, while the
// user's events keep running. Returns at once when the request is done.
void WaitForRequest(const Stage& stage, Services& services);

// The listener cut the turn's words short: Play, Next, or the DJ switched off.
bool WordsCut(const PlayerState& player);

// Has the character play and say the transition's words while the music is stopped. Words the
// listener cuts short end at once.
Task DeliverWords(TalkState& talk, Stage& stage, const DjSettings& settings, PlayerState& player,
                  Services& services);

// Starts the song the player stands on and asks the player to stop again at its end.
void StartNextSong(TalkState& talk, PlayerState& player, Services& services);
