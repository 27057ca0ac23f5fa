// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"
#include "common/EventPump.h"
#include "common/RandomSource.h"

#include <QList>

#include <functional>
#include <utility>

// Time that moves only when told to; a sleep moves it at once.
class FakeClock : public Clock
{
public:
    QTime timeOfDay() const override { return QTime(0, 0).addMSecs(int(m_now % 86400000)); }
    qint64 steadyMilliseconds() const override { return m_now; }
    void sleep(int milliseconds) override
    {
        m_now += milliseconds;
        if (onSleep)
            std::exchange(onSleep, {})();
    }
    void advance(qint64 milliseconds) { m_now += milliseconds; }
    void setTimeOfDay(QTime time) { m_now = time.msecsSinceStartOfDay(); }
    // what the user does during the next sleep
    std::function<void()> onSleep;

private:
    qint64 m_now = 12 * 3600 * 1000;
};

// An event pump that runs nothing; each pass moves the fake clock on.
class FakePump : public EventPump
{
public:
    explicit FakePump(FakeClock& clock, int stepMs = 10) : m_clock(clock), m_stepMs(stepMs) {}
    // one pass over the events: time moves on, and the user may act
    void pass()
    {
        ++passes;
        m_clock.advance(m_stepMs);
        // what the user does while the program waits
        if (duringWait && duringWait())
            duringWait = {};
    }
    bool waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout) override
    {
        const qint64 deadline = m_clock.steadyMilliseconds() +
                                std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        while (!done() && m_clock.steadyMilliseconds() < deadline)
            pass();
        return done();
    }
    int passes = 0;
    // runs at every pass until it answers true
    std::function<bool()> duringWait;

private:
    FakeClock& m_clock;
    int m_stepMs;
};

// Draws that the test lines up in advance; after they run out, the low end of the range.
class FakeRandom : public RandomSource
{
public:
    void seed(unsigned int value) override { seeds.append(value); }
    int between(int low, int high) override
    {
        if (draws.isEmpty())
            return low;
        return std::clamp(draws.takeFirst(), low, high);
    }
    QList<int> draws;
    QList<unsigned int> seeds;
};
