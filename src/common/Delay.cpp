// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Delay.h"

#include <chrono>

std::chrono::microseconds SecondsToWait(double seconds)
{
    // Rounds to the nearest microsecond: 1.5 seconds becomes 1500000, and 0.0000004 becomes zero.
    return std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

void Delay(EventPump& events, double seconds)
{
    // done() never answers true, so the wait lasts the whole timeout.
    events.waitUntil([] { return false; }, SecondsToWait(seconds));
}

Until DelayFor(EventPump& events, double seconds)
{
    return Until(
        events, [] { return false; }, SecondsToWait(seconds));
}
