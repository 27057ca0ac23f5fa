// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DjSettings;
struct PlayerState;
struct Stage;
struct TalkState;
struct Services;

// Waits until the character has finished its last request, at most 30 seconds, while the
// user's events keep running. Returns at once when the request is done.
void WaitForRequest(const Stage& stage, Services& services);

// Has the character play and say the transition's words while the music is stopped, then
// starts the next song and asks the player to stop again at its end, unless the DJ was
// switched off meanwhile.
void DeliverWords(TalkState& talk, Stage& stage, const DjSettings& settings, PlayerState& player,
                  Services& services);
