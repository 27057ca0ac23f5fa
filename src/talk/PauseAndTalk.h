// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Transition;
struct Services;

// One song transition: the player is stopped, the DJ decides what to say, shows it, says it
// and starts the next song.
void PauseAndTalk(const Transition& transition, Services& services);
