// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/EventPump.h"

#include <chrono>

// a wait's length in seconds, to the microsecond
std::chrono::microseconds SecondsToWait(double seconds);

// Waits the given number of seconds while the user's events keep running.
void Delay(EventPump& events, double seconds);
// co_await: the same wait, without holding the thread
Until DelayFor(EventPump& events, double seconds);
