// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct DjSettings;
struct Stage;
struct Services;

// "Mixtalk version <major>.<minor> from Corvid Softworks is On Line"
QString GreetingText();

// The character shows itself and announces the program in US English, then follows the
// appearance settings and takes its own language back. The speech is awaited at most 11
// seconds, with events running; the wave volume is full meanwhile when WaveVolUp is on.
void SayGreeting(Stage& stage, const DjSettings& settings, Services& services);

// The character shows itself, says "Hello, and GoodBye" and hides, without waiting; the
// normal, visible mouse pointer comes back. Works at any time, also while settings load.
void Picture1_Click(Stage& stage, Services& services);
