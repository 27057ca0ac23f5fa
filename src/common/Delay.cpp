// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Delay.h"

#include "common/EventPump.h"

#include <chrono>

void Delay(EventPump& events, double seconds)
{
    const auto length =
        std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
    events.waitUntil([] { return false; }, length);
}
