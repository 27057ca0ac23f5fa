// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Services;

// Waits the given number of seconds while the user's events keep running.
void Delay(Services& services, double seconds);
