// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Delay.h"

#include "app/Services.h"
#include "common/EventPump.h"

#include <cmath>

void Delay(Services& services, double seconds)
{
    // The condition is never met, so the wait lasts the timeout: seconds rounded to milliseconds,
    // 0.3 giving 300.
    services.events.waitUntil([] { return false; }, int(std::lround(seconds * 1000)));
}
