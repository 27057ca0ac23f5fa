// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Delay.h"

#include "common/EventPump.h"

#include <cmath>

void Delay(EventPump& events, double seconds)
{
    events.waitUntil([] { return false; }, int(std::lround(seconds * 1000)));
}
