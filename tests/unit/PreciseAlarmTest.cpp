// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm animations keep their frames to: it rings once, never before its moment, and a
// stop or a new moment set after the old one passed unheard keeps the old one from ringing.
#include "common/PreciseAlarm.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// runs the event loop for a while and answers when the alarm rang, each time
class AlarmFixture : public ::testing::Test
{
protected:
    void runFor(std::chrono::milliseconds length)
    {
        QEventLoop loop;
        QTimer::singleShot(length, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::vector<Clock::time_point> rings;
    PreciseAlarm alarm{[this] { rings.push_back(Clock::now()); }};
};

TEST_F(AlarmFixture, RingsOnceNotBeforeItsMoment)
{
    const Clock::time_point at = Clock::now() + 12345us;
    alarm.start(at);
    runFor(60ms);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GE(rings[0], at);
}

TEST_F(AlarmFixture, AMomentPassedRingsAtOnce)
{
    alarm.start(Clock::now() - 5s);
    runFor(20ms);
    EXPECT_EQ(rings.size(), 1u);
}

TEST_F(AlarmFixture, AStopAfterTheMomentPassedUnheardKeepsItSilent)
{
    alarm.start(Clock::now() + 1ms);
    // the moment passes while the loop is not running
    std::this_thread::sleep_for(5ms);
    alarm.stop();
    runFor(30ms);
    EXPECT_TRUE(rings.empty());
}

TEST_F(AlarmFixture, ANewMomentReplacesTheOldOne)
{
    alarm.start(Clock::now() + 1ms);
    std::this_thread::sleep_for(5ms);
    const Clock::time_point later = Clock::now() + 20ms;
    alarm.start(later);
    runFor(60ms);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GE(rings[0], later);
}

} // namespace
