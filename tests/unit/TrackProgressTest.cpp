// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/TrackProgress.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Holds one reading of a track (length and position in milliseconds, -1 meaning unknown, and
// whether it was playing), how long after the reading its end is reported, and whether that end
// counts as early.
struct ProgressCase
{
    const char* name;
    qint64 lengthMs;
    qint64 positionMs;
    bool playing;
    // how long after the reading the track is left
    std::chrono::milliseconds leftAfter;
    bool early;
};

// Lets gtest name a failing case by its name alone.
void PrintTo(const ProgressCase& test, std::ostream* out)
{
    *out << test.name;
}

class TrackProgressTest : public ::testing::TestWithParam<ProgressCase>
{};

TEST_P(TrackProgressTest, TellsASkipFromTheEnd)
{
    const ProgressCase& test = GetParam();
    const auto readAt = TrackProgress::Clock::now();
    TrackProgress progress;
    progress.read(test.lengthMs, test.positionMs, test.playing, readAt);
    // With a length of 180000 and a position of 1000, 179000 ms remain, so an end at 179000 or
    // 179300 after the reading is not early, while an end at 60000 is.
    EXPECT_EQ(progress.leftEarly(readAt + test.leftAfter), test.early);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackProgressTest,
    ::testing::Values(ProgressCase{"RanToItsEnd", 180000, 1000, true, 179000ms, false},
                      ProgressCase{"ReportedALittleLate", 180000, 1000, true, 179300ms, false},
                      ProgressCase{"SkippedMidSong", 180000, 1000, true, 60000ms, true},
                      ProgressCase{"SkippedWhilePaused", 180000, 170000, false, 60000ms, true},
                      ProgressCase{"LengthUnknown", -1, 1000, true, 1000ms, false},
                      ProgressCase{"PositionUnknown", 180000, -1, true, 1000ms, false}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
        // The case name becomes the test name's suffix.
        return std::string(info.param.name);
    });

} // namespace
