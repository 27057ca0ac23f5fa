// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's waits on its own event loop: a Delay never ends before its length, also when
// the length has a fraction of a millisecond, and a wait ends with the event that completes it.
#include "common/Delay.h"
#include "common/QtEventPump.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

std::chrono::microseconds since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

TEST(EventPumpTest, ADelayLastsAtLeastItsLengthToTheMicrosecond)
{
    QtEventPump events;
    for (const double seconds : {0.0123, 0.0015, 0.0099, 0.0004}) {
        SCOPED_TRACE(seconds);
        const auto start = std::chrono::steady_clock::now();
        Delay(events, seconds);
        EXPECT_GE(since(start).count(), std::lround(seconds * 1e6));
    }
}

TEST(EventPumpTest, AWaitEndsWithTheEventThatCompletesIt)
{
    QtEventPump events;
    bool answered = false;
    QTimer::singleShot(5, [&answered] { answered = true; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(events.waitUntil([&answered] { return answered; }, 30s));
    EXPECT_LT(since(start), 10s);
}

TEST(EventPumpTest, AWaitWhoseTimeIsUpAnswersAtOnce)
{
    QtEventPump events;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(events.waitUntil([] { return false; }, -5ms));
    EXPECT_FALSE(events.waitUntil([] { return false; }, 0ms));
    EXPECT_TRUE(events.waitUntil([] { return true; }, 0ms));
    EXPECT_LT(since(start), 10s);
}

} // namespace
