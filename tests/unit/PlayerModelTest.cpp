// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerModel.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

constexpr int QueueLength = 4;

QueueEntry entry(int position)
{
    if (position < 0)
        return {};
    return {position,
            QStringLiteral("id%1").arg(position),
            {QStringLiteral("Artist %1").arg(position), QStringLiteral("Title %1").arg(position),
             QStringLiteral("song%1.ogg").arg(position)}};
}

std::optional<QueueEntry> lookup(int position)
{
    if (position < 0 || position >= QueueLength)
        return std::nullopt;
    return entry(position);
}

// What a player reports: its state, the entry it stands on, how far in, whether it repeats.
struct Report
{
    PlayerStatus status;
    int position;
    qint64 elapsedMs = 5000;
    bool repeat = false;
    // an entry whose key is not the one its position had: the queue shifted under it
    QString key = {};
    // the player left the entry before this one early: a skip
    bool skippedHere = false;
    // -1: the player tells no queue
    int queueLength = QueueLength;
};

enum class Command { Play, Pause, Stop, Next, First, StopAfterTrack };

struct Step
{
    std::variant<Report, Command> input;
    // the actions the bridge is asked for, as "Kind position", comma separated
    const char* actions;
    // what the DJ sees afterwards
    PlayerStatus status;
    int entry;
};

struct ModelCase
{
    const char* name;
    PlayerTraits traits;
    std::vector<Step> steps;
};

void PrintTo(const ModelCase& test, std::ostream* out)
{
    *out << test.name;
}

const char* kindName(PlayerAction::Kind kind)
{
    switch (kind) {
    case PlayerAction::PlayEntry:
        return "PlayEntry";
    case PlayerAction::PauseOrResume:
        return "PauseOrResume";
    case PlayerAction::Skip:
        return "Skip";
    case PlayerAction::Stop:
        return "Stop";
    case PlayerAction::Hold:
        return "Hold";
    case PlayerAction::MoveTo:
        return "MoveTo";
    case PlayerAction::ArmStopAfter:
        return "ArmStopAfter";
    case PlayerAction::DisarmStopAfter:
        return "DisarmStopAfter";
    }
    return "?";
}

std::string describe(const PlayerModel::Actions& actions)
{
    std::string text;
    for (const PlayerAction& action : actions) {
        if (!text.empty())
            text += ", ";
        text += kindName(action.kind);
        if (action.entry.exists())
            text += " " + std::to_string(action.entry.position);
    }
    return text;
}

PlayerSnapshot snapshot(const Report& report)
{
    PlayerSnapshot seen;
    seen.status = report.status;
    seen.entry = entry(report.position);
    if (!report.key.isEmpty())
        seen.entry.key = report.key;
    seen.queueLength = report.queueLength;
    seen.repeat = report.repeat;
    seen.elapsedMs = report.elapsedMs;
    seen.skippedHere = report.skippedHere;
    return seen;
}

PlayerModel::Actions run(PlayerModel& model, const Step& step)
{
    if (const auto* report = std::get_if<Report>(&step.input))
        return model.observe(snapshot(*report));
    switch (std::get<Command>(step.input)) {
    case Command::Play:
        return model.play();
    case Command::Pause:
        return model.pause();
    case Command::Stop:
        return model.stop();
    case Command::Next:
        return model.next();
    case Command::First:
        return model.first();
    case Command::StopAfterTrack:
        return model.stopAfterTrack();
    }
    return {};
}

constexpr auto Stopped = PlayerStatus::Stopped;
constexpr auto Playing = PlayerStatus::Playing;
constexpr auto Paused = PlayerStatus::Paused;

// MPD: single mode stops after the track, but pauses at the start of the next entry
const PlayerTraits Mpd{true, true, 1000};
// Audacious: its stop-after stops with the cursor already on the next entry
const PlayerTraits Audacious{true, true, 0};
// mpv: no stop-after of its own, and its stop forgets the queue
const PlayerTraits Mpv{false, false, 0};

class PlayerModelTest : public ::testing::TestWithParam<ModelCase>
{};

TEST_P(PlayerModelTest, FollowsTheSteps)
{
    const ModelCase& test = GetParam();
    PlayerModel model(test.traits, lookup);
    int number = 0;
    for (const Step& step : test.steps) {
        ++number;
        EXPECT_EQ(describe(run(model, step)), step.actions) << "step " << number;
        EXPECT_EQ(model.status(), step.status) << "step " << number;
        EXPECT_EQ(model.entry().position, step.entry) << "step " << number;
    }
}

// The DJ's loop at every song's end is Stop, Next, Stop, then Play and stop-after-track.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PlayerModelTest,
    ::testing::Values(
        ModelCase{"StopAfterTrackEndsStoppedOnTheSongThatEnded",
                  Mpd,
                  {
                      {Report{Stopped, -1}, "", Stopped, -1},
                      {Command::Next, "MoveTo 0", Stopped, 0}, // a fresh queue starts at its top
                      {Command::Play, "PlayEntry 0", Playing, 0},
                      {Report{Playing, 0, 0}, "", Playing, 0},
                      {Command::StopAfterTrack, "ArmStopAfter 0", Playing, 0},
                      {Command::StopAfterTrack, "", Playing, 0}, // asked once is enough
                      {Report{Playing, 0, 2000}, "", Playing, 0},
                      // MPD pauses at the start of the next entry: stopped, on the song that
                      // ended; MPD stays paused, as a stop would reshuffle its random order
                      {Report{Paused, 1, 0}, "DisarmStopAfter", Stopped, 0},
                      {Report{Paused, 1, 0}, "", Stopped, 0},
                      {Command::Stop, "", Stopped, 0},
                      {Command::Pause, "", Stopped, 0},
                      {Command::Next, "", Stopped, 1}, // the player already stands there
                      {Command::Stop, "", Stopped, 1},
                      {Command::Play, "PlayEntry 1", Playing, 1},
                  }},
        ModelCase{"AudaciousStandsOnTheNextEntryWhenItStopsAfterTheTrack",
                  Audacious,
                  {
                      {Report{Playing, 1}, "", Playing, 1},
                      {Command::StopAfterTrack, "ArmStopAfter 1", Playing, 1},
                      {Report{Stopped, 2, 0}, "DisarmStopAfter", Stopped, 1},
                      {Command::Stop, "", Stopped, 1},
                      {Command::Next, "", Stopped, 2},
                      {Command::Stop, "", Stopped, 2},
                      {Command::Play, "PlayEntry 2", Playing, 2},
                  }},
        ModelCase{"AStopInThePlayerCountsAsTheEndOfTheSong",
                  Audacious,
                  {
                      {Report{Playing, 1}, "", Playing, 1},
                      {Command::StopAfterTrack, "ArmStopAfter 1", Playing, 1},
                      {Report{Stopped, 1, 0}, "DisarmStopAfter", Stopped, 1},
                      {Command::Next, "MoveTo 2", Stopped, 2},
                  }},
        ModelCase{"MpvIsHeldAtTheStartOfTheNextEntry",
                  Mpv,
                  {
                      {Report{Playing, 0}, "", Playing, 0},
                      {Command::StopAfterTrack, "", Playing, 0},
                      {Report{Playing, 1, 10}, "Hold 1", Stopped, 0},
                      {Report{Paused, 1, 0}, "", Stopped, 0},
                      {Command::Stop, "", Stopped, 0},
                      {Command::Next, "", Stopped, 1},
                      {Command::Play, "PlayEntry 1", Playing, 1},
                      {Report{Playing, 1, 0}, "", Playing, 1},
                      // its stop would forget the queue: a stop is a pause at the start
                      {Command::Stop, "Hold 1", Stopped, 1},
                      {Report{Paused, 1, 0}, "", Stopped, 1},
                      {Command::Pause, "", Stopped, 1},
                      {Report{Playing, 1, 100}, "", Playing, 1}, // resumed in mpv itself
                  }},
        ModelCase{"TheEndOfTheQueueStaysTheEndUntilAskedToStartAgain",
                  Mpd,
                  {
                      {Report{Playing, 3}, "", Playing, 3},
                      {Command::StopAfterTrack, "ArmStopAfter 3", Playing, 3},
                      {Report{Stopped, -1}, "DisarmStopAfter", Stopped, 3},
                      {Command::Stop, "", Stopped, 3},
                      {Command::Next, "", Stopped, -1},
                      {Command::Next, "", Stopped, -1},
                      {Report{Stopped, -1}, "", Stopped, -1},
                      {Command::Next, "", Stopped, -1},
                      {Command::First, "MoveTo 0", Stopped, 0},
                      {Command::Next, "MoveTo 1", Stopped, 1},
                  }},
        ModelCase{"RepeatGoesRoundAtTheEnd",
                  Audacious,
                  {
                      {Report{Playing, 3, 100, true}, "", Playing, 3},
                      {Command::StopAfterTrack, "ArmStopAfter 3", Playing, 3},
                      {Report{Stopped, -1, 0, true}, "DisarmStopAfter", Stopped, 3},
                      {Command::Next, "MoveTo 0", Stopped, 0},
                  }},
        ModelCase{"NextWhileStoppedMovesSilentlyAndStopsAtTheLastEntry",
                  Audacious,
                  {
                      {Report{Stopped, 2}, "", Stopped, 2},
                      {Command::Next, "MoveTo 3", Stopped, 3},
                      // an unrelated report of the unmoved player keeps the cursor
                      {Report{Stopped, 2}, "", Stopped, 3},
                      {Command::Next, "", Stopped, -1},
                      {Command::Next, "", Stopped, -1},
                      {Command::Play, "PlayEntry 0", Playing, 0},
                  }},
        ModelCase{"NextWhilePlayingIsThePlayersOwn",
                  Mpd,
                  {
                      {Report{Playing, 1}, "", Playing, 1},
                      {Command::StopAfterTrack, "ArmStopAfter 1", Playing, 1},
                      {Command::Next, "DisarmStopAfter, Skip 1", Playing, 2},
                      {Report{Playing, 2, 0}, "", Playing, 2},
                  }},
        // a player may drop its stop-after with a change of song (Audacious does): it is armed
        // again on every change; a player without one is held only at the new song's end
        ModelCase{"ASongPickedByHandWhileArmedIsTheOneToStopAfter",
                  Mpd,
                  {
                      {Report{Playing, 0}, "", Playing, 0},
                      {Command::StopAfterTrack, "ArmStopAfter 0", Playing, 0},
                      {Report{Playing, 2, 3000}, "ArmStopAfter 2", Playing, 2},
                      {Command::StopAfterTrack, "", Playing, 2},
                      {Report{Paused, 3, 0}, "DisarmStopAfter", Stopped, 2},
                  }},
        ModelCase{
            "ANextInMpvPlaysOnAndHoldsAtTheEndOfTheNewSong",
            Mpv,
            {
                {Report{Playing, 0}, "", Playing, 0},
                {Command::StopAfterTrack, "", Playing, 0},
                {Report{.status = Playing, .position = 1, .elapsedMs = 10, .skippedHere = true}, "",
                 Playing, 1},
                {Command::StopAfterTrack, "", Playing, 1},
                {Report{Playing, 2, 10}, "Hold 2", Stopped, 1},
            }},
        // Play pressed in a player that shows the song before it says it plays (Strawberry):
        // the DJ's turn in between stays on that song
        ModelCase{
            "ASongShownBeforeItsPlayIsNotSkipped",
            Mpv,
            {
                {Report{.status = Stopped, .position = -1, .queueLength = -1}, "", Stopped, -1},
                {Report{.status = Stopped, .position = 0, .queueLength = -1}, "", Stopped, 0},
                {Command::Stop, "", Stopped, 0},
                {Command::Next, "", Stopped, 0},
                {Command::Stop, "", Stopped, 0},
                {Report{.status = Playing, .position = 0, .queueLength = -1}, "", Playing, 0},
            }},
        ModelCase{"AStopDisarmsAndPlayRestartsTheEntry",
                  Audacious,
                  {
                      {Report{Playing, 1}, "", Playing, 1},
                      {Command::StopAfterTrack, "ArmStopAfter 1", Playing, 1},
                      {Command::Stop, "DisarmStopAfter, Stop 1", Stopped, 1},
                      {Report{Stopped, 1}, "", Stopped, 1},
                      {Command::Stop, "", Stopped, 1},
                      {Command::Pause, "", Stopped, 1},
                      {Command::Play, "PlayEntry 1", Playing, 1},
                      {Command::Pause, "PauseOrResume 1", Paused, 1},
                      {Command::Pause, "PauseOrResume 1", Playing, 1},
                      {Command::Play, "PlayEntry 1", Playing, 1},
                  }},
        ModelCase{"ConsumedSongsShiftTheQueueUnderTheHold",
                  Mpd,
                  {
                      {Report{Playing, 0}, "", Playing, 0},
                      {Command::StopAfterTrack, "ArmStopAfter 0", Playing, 0},
                      // the song that ended left the queue: the next one now stands at 0
                      {Report{Stopped, 0, 0, false, QStringLiteral("id1")}, "DisarmStopAfter",
                       Stopped, 0},
                      {Command::Next, "", Stopped, 0},
                      {Command::Play, "PlayEntry 0", Playing, 0},
                  }},
        ModelCase{"TheHoldEndsWhenThePlayerPlaysAgain",
                  Audacious,
                  {
                      {Report{Playing, 0}, "", Playing, 0},
                      {Command::StopAfterTrack, "ArmStopAfter 0", Playing, 0},
                      {Report{Stopped, 1}, "DisarmStopAfter", Stopped, 0},
                      {Report{Playing, 3}, "", Playing, 3}, // started in the player itself
                  }},
        ModelCase{"ASongThatRanOffTheEndLeavesTheCursorPastIt",
                  Audacious,
                  {
                      {Report{Playing, 3}, "", Playing, 3},
                      {Report{Stopped, -1}, "", Stopped, -1},
                      {Command::Next, "", Stopped, -1},
                      {Command::Play, "PlayEntry 0", Playing, 0},
                  }}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

TEST(PlayerModel, AnEmptiedQueueStartsFromTheTopAgain)
{
    PlayerModel model(Mpd, lookup);
    model.observe(snapshot(Report{Playing, 3}));
    model.observe(snapshot(Report{Stopped, -1}));
    PlayerSnapshot empty;
    empty.queueLength = 0;
    model.observe(empty);
    PlayerSnapshot refilled;
    refilled.queueLength = QueueLength;
    model.observe(refilled);
    EXPECT_EQ(describe(model.next()), "MoveTo 0");
}

TEST(PlayerModel, TheLargestPositionHasNoEntryAfterIt)
{
    // a queue as long as a player may claim: every position has an entry
    const auto anywhere = [](int position) { return std::optional(entry(position)); };
    constexpr int Last = std::numeric_limits<int>::max();
    PlayerSnapshot seen;
    seen.status = Playing;
    seen.entry = entry(Last);
    PlayerModel playing(Mpd, anywhere);
    playing.observe(seen);
    EXPECT_EQ(describe(playing.next()), "Skip " + std::to_string(Last));
    EXPECT_EQ(playing.entry().position, Last);

    seen.status = Stopped;
    PlayerModel stopped(Mpd, anywhere);
    stopped.observe(seen);
    EXPECT_EQ(describe(stopped.next()), "");
    EXPECT_FALSE(stopped.entry().exists()) << "past the end";
}

} // namespace
