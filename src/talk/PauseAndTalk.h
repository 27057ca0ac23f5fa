// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Task.h"

struct Transition;
struct Services;

// One song transition: the player is stopped, the DJ decides what to say, shows it and says
// it. Starting the next song is the turn's to decide.
Task PauseAndTalk(Transition transition, Services& services);
