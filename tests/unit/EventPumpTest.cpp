// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's waits on its own event loop: a Delay never ends before its length, also when
// the length has a fraction of a millisecond, and a wait ends with the event that completes it.
#include "common/Delay.h"
#include "common/QtEventPump.h"
#include "common/Task.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// Answers the whole microseconds passed since start on the steady clock, which never runs
// backwards, so a change to the wall clock cannot shorten a measured wait.
std::chrono::microseconds since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

TEST(EventPumpTest, ADelayLastsAtLeastItsLengthToTheMicrosecond)
{
    QtEventPump events;
    // Each length has a fraction of a millisecond; 0.0015 s, for example, must take at least
    // lround(0.0015 × 1e6) = 1500 µs, and rounding keeps a product such as 1499.9999 from lowering
    // the bound by one.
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
    // The flag can only turn true if waitUntil runs the Qt event loop, because that loop is where
    // this 5 ms timer fires.
    QTimer::singleShot(5, [&answered] { answered = true; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(events.waitUntil([&answered] { return answered; }, 30s));
    // Far below the 30 s limit, so the timer's event ended the wait, not the timeout.
    EXPECT_LT(since(start), 10s);
}

TEST(EventPumpTest, AWaitWhoseTimeIsUpAnswersAtOnce)
{
    QtEventPump events;
    const auto start = std::chrono::steady_clock::now();
    // A negative or zero time is already up: a false condition answers false without waiting,
    // while a condition that already holds still answers true at 0 ms.
    EXPECT_FALSE(events.waitUntil([] { return false; }, -5ms));
    EXPECT_FALSE(events.waitUntil([] { return false; }, 0ms));
    EXPECT_TRUE(events.waitUntil([] { return true; }, 0ms));
    EXPECT_LT(since(start), 10s);
}

// Work that waits on the pump and notes each step it takes.
Task waitThenNote(EventPump& events, const std::function<bool()>& done,
                  std::chrono::microseconds timeout, QStringList& steps)
{
    // Notes one step before suspending and another after resuming, so the list shows how far the
    // work got.
    steps.append(QStringLiteral("waits"));
    co_await Until(events, done, timeout);
    steps.append(QStringLiteral("goes on"));
}

// runs the program's own loop until the work has gone on, at most ten seconds
void runUntil(const QStringList& steps, qsizetype count)
{
    QEventLoop loop;
    QTimer poll;
    // Polls every millisecond because the list has no signal of its own; the single shot after
    // 10000 ms ends the loop if the work never gets that far.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (steps.size() >= count)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(EventPumpTest, WorkThatWaitsGoesOnFromTheLoopOnceWhenItsEventCame)
{
    QtEventPump events;
    bool answered = false;
    QStringList steps;
    bool finished = false;
    waitThenNote(
        events, [&answered] { return answered; }, 30s, steps)
        .start([&finished] { finished = true; });
    // start() runs the work only up to its first suspension, so control comes back here with one
    // step noted.
    EXPECT_EQ(steps, QStringList{QStringLiteral("waits")}) << "start() returns while it waits";
    QTimer::singleShot(5, [&answered] { answered = true; });
    const auto start = std::chrono::steady_clock::now();
    // Both the timer and the resumption need this loop to run; the expected list afterwards also
    // shows the second step was noted once, not twice.
    runUntil(steps, 2);
    EXPECT_LT(since(start), 10s);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("waits"), QStringLiteral("goes on")}));
    EXPECT_TRUE(finished);
}

TEST(EventPumpTest, WorkThatWaitsGoesOnAtItsDeadlineAndNeverBefore)
{
    QtEventPump events;
    QStringList steps;
    const auto start = std::chrono::steady_clock::now();
    waitThenNote(
        events, [] { return false; }, 20ms, steps)
        .start();
    runUntil(steps, 2);
    // 20 ms is the timeout passed above; the condition is never true, so only the deadline can
    // resume the work.
    EXPECT_GE(since(start), 20ms);
    EXPECT_EQ(steps.size(), 2);
}

TEST(EventPumpTest, WorkDestroyedWhileItWaitsNeverGoesOn)
{
    QtEventPump events;
    QStringList steps;
    bool answered = false;
    // start() hands back the coroutine handle, which lets the test destroy the frame while it is
    // suspended in the wait.
    std::coroutine_handle<> work = waitThenNote(
                                       events, [&answered] { return answered; }, 30s, steps)
                                       .start();
    work.destroy();
    // The condition turns true only after destruction, and the loop then runs 50 ms, so any
    // pending check on the destroyed work gets its chance to run.
    answered = true;
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    // Only the step before the wait is noted, so the destroyed work was never resumed.
    EXPECT_EQ(steps, QStringList{QStringLiteral("waits")});
}

} // namespace
