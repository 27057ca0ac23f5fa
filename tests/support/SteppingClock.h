// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"

// Time that moves on by a fixed step each time it is read, so that a loop watching a deadline
// sees it pass after a known number of reads, and a test can tell how long a loop ran.
class SteppingClock : public Clock
{
public:
    explicit SteppingClock(qint64 stepMs) : m_stepMs(stepMs) {}
    QTime timeOfDay() const override { return QTime(0, 0).addMSecs(int(m_now % 86400000)); }
    qint64 steadyMilliseconds() const override
    {
        m_now += m_stepMs;
        return m_now;
    }
    void sleep(int milliseconds) override { m_now += milliseconds; }
    // how far the clock has moved since it was made
    qint64 elapsed() const { return m_now - Start; }

private:
    static constexpr qint64 Start = 12 * 3600 * 1000;
    qint64 m_stepMs;
    mutable qint64 m_now = Start;
};
