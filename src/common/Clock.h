// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTime>

// The time of day and a steady count of milliseconds, replaceable so that rules with a
// deadline or a time of day are tested without sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
    // milliseconds on a steady clock: never jumps, also not at midnight
    virtual qint64 steadyMilliseconds() const = 0;
    // blocks the thread; no events run meanwhile
    virtual void sleep(int milliseconds) = 0;
};
