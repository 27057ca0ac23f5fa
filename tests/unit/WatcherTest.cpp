// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Watcher.h"
#include "dj/LoadSettings.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "player/PlayerCommands.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "support/SimulatedPlayer.h"
#include "support/SlowSpeechAgent.h"
#include "support/SpokenWords.h"

#include <gtest/gtest.h>

namespace {

class WatcherTest : public ::testing::Test
{
protected:
    WatcherTest()
    {
        LoadSettings(f.shared, f.services);
        f.shared.DjActive = true;
        f.shared.SettingsLoading = true;
    }

    DjFixture f;
    Watcher watcher{f.shared, f.shared, TransitionOf(f.shared), f.services};
};

TEST_F(WatcherTest, WithoutAPlayerTheLabelsSaySoAndThePollSlowsDown)
{
    watcher.Timer1_Timer();
    EXPECT_FALSE(f.shared.SettingsLoading) << "the first tick ends the start-up phase";
    EXPECT_EQ(f.panel.text(Control::CurrentArtist), QStringLiteral("Winamp not running"));
    EXPECT_EQ(f.panel.text(Control::CurrentSong), QStringLiteral("Winamp not running"));
    EXPECT_EQ(watcher.Timer1.interval(), 2000);
    EXPECT_TRUE(f.traceLines().size() == 2) << "no talk";
}

// A player of the test's own behind the real window adapter: the DJ sees the captions and
// states a real player's window shows.
struct PlayerOnTheDesk
{
    PlayerOnTheDesk(DjFixture& f, const QStringList& songs)
        : player(songs), window(f.players, player)
    {}
    SimulatedPlayer player;
    PlayerWindowAdapter window;
};

const QStringList Songs = {QStringLiteral("Nordlys - Harbour Lights"),
                           QStringLiteral("Mr. Blue - Rain Again"),
                           QStringLiteral("The Lanterns - Night Ferry")};

// An active DJ with a fixture of its own, watching a player that plays the first of the songs.
struct ActiveDj
{
    explicit ActiveDj(const QStringList& songs) : desk(f, songs)
    {
        LoadSettings(f.shared, f.services);
        f.shared.DjActive = true;
        desk.player.userPlays(0);
    }
    DjFixture f;
    Watcher watcher{f.shared, f.shared, TransitionOf(f.shared), f.services};
    PlayerOnTheDesk desk;
};

QStringList speeches(const DjFixture& f)
{
    return SpokenWords(f.traceLines());
}

TEST_F(WatcherTest, ASongStartedByHandGetsAStopAfterTrackUnlessTheDjAskedAlready)
{
    PlayerOnTheDesk desk(f, {Songs[0]});
    desk.player.userPlays(0);
    watcher.Timer1_Timer();
    EXPECT_EQ(watcher.Timer1.interval(), 500);
    EXPECT_TRUE(watcher.Timer1.isActive());
    EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("Nordlys"));
    EXPECT_EQ(f.shared.Song.PreviousTitle, QStringLiteral("'Harbour Lights'"));
    EXPECT_TRUE(desk.player.stopAfterArmed());

    // the same caption again is no change: a request of the DJ's own is still to be absorbed
    f.shared.Song.StopRequested = true;
    watcher.Timer1_Timer();
    EXPECT_TRUE(f.shared.Song.StopRequested);
}

// Plays the queue as the DJ does: a tick at every song's end (the player stopped: next, talk,
// play) and one while the next song plays.
void runThroughTheQueue(Watcher& watcher, SimulatedPlayer& player, int songs)
{
    watcher.Timer1_Timer(); // sees the first song, asks for a stop at its end
    for (int transition = 1; transition < songs; ++transition) {
        player.endSong();
        watcher.Timer1_Timer();
        watcher.Timer1_Timer();
    }
    player.endSong();
    watcher.Timer1_Timer();
}

TEST_F(WatcherTest, EveryTransitionIsTalkedAboutAndNoSongIsSkipped)
{
    PlayerOnTheDesk desk(f, Songs);
    desk.player.userPlays(0);
    runThroughTheQueue(watcher, desk.player, 3);
    // the end of the queue stays the end
    for (int tick = 0; tick < 3; ++tick)
        watcher.Timer1_Timer();
    EXPECT_EQ(desk.player.played, (QList<int>{0, 1, 2}));
    EXPECT_EQ(desk.player.playerStatus(), PlayerStatus::Stopped);
    EXPECT_EQ(speeches(f), (QStringList{QStringLiteral("This song is 'Rain Again' by Mr. Blue."),
                                        QStringLiteral("This song is 'Night Ferry' by The "
                                                       "Lanterns.")}));
}

TEST_F(WatcherTest, TheDjsOwnRestartIsSeenSoASongStartedByHandAfterTheEndGetsItsTalk)
{
    PlayerOnTheDesk desk(f, Songs);
    desk.player.userPlays(1);
    runThroughTheQueue(watcher, desk.player, 2);
    EXPECT_FALSE(f.shared.Song.StopRequested) << "the restart after the talk was seen";

    // once the queue has run out, a song started in the player by hand is the DJ's again
    desk.player.userPlays(0);
    watcher.Timer1_Timer();
    EXPECT_TRUE(desk.player.stopAfterArmed());
    desk.player.endSong();
    watcher.Timer1_Timer();
    EXPECT_EQ(desk.player.played, (QList<int>{1, 2, 0, 1}));
    EXPECT_EQ(speeches(f).size(), 2);
}

// The listener starts a song while the DJ, past the end of the queue, lets the player settle:
// that song is the listener's, no transition to stop and talk about.
TEST_F(WatcherTest, ASongStartedByHandWhileTheDjSettlesPlaysOnWithAStopAtItsEnd)
{
    PlayerOnTheDesk desk(f, Songs);
    desk.player.userPlays(1);
    runThroughTheQueue(watcher, desk.player, 2);
    const QStringList spoken = speeches(f);
    f.events.duringWait = [&] {
        desk.player.userPlays(0);
        return true;
    };
    watcher.Timer1_Timer();
    EXPECT_EQ(desk.player.played, (QList<int>{1, 2, 0})) << "never stopped and started again";
    EXPECT_EQ(desk.player.playerStatus(), PlayerStatus::Playing);
    EXPECT_TRUE(desk.player.stopAfterArmed());
    EXPECT_EQ(speeches(f), spoken);
    EXPECT_EQ(f.shared.Song.CurrentTitle, QStringLiteral("'Harbour Lights'"));
}

TEST_F(WatcherTest, AtTheEndOfTheQueuePlayNextAndTestGoRoundToTheFirstSong)
{
    using Press = void (*)(DjFixture&, QTimer&);
    const struct
    {
        const char* name;
        Press press;
    } buttons[] = {
        {"Play", [](DjFixture& f, QTimer& t) { Command2_Click(f.shared, f.services, t, {}); }},
        {"Next", [](DjFixture& f, QTimer& t) { Command4_Click(f.shared, f.services, t, {}); }},
        {"Test",
         [](DjFixture& f, QTimer& t) {
             f.shared.TestRequested = true;
             Command4_Click(f.shared, f.services, t, {});
         }},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        ActiveDj dj(Songs);
        DjFixture& f = dj.f;
        Watcher& watcher = dj.watcher;
        PlayerOnTheDesk& desk = dj.desk;
        runThroughTheQueue(watcher, desk.player, 3);
        watcher.Timer1_Timer();
        const qsizetype spoken = speeches(f).size();

        button.press(f, watcher.Timer1);
        watcher.Timer1_Timer();
        EXPECT_EQ(speeches(f).size(), spoken + 1) << "the DJ talks at once";
        EXPECT_EQ(desk.player.played.last(), 0);
        EXPECT_EQ(desk.player.playerStatus(), PlayerStatus::Playing);
        EXPECT_FALSE(f.shared.TestRequested);
    }
}

TEST_F(WatcherTest, WithRepeatTheQueueGoesRoundByItself)
{
    PlayerOnTheDesk desk(f, {Songs[0], Songs[1]});
    desk.player.setRepeat(true);
    desk.player.userPlays(0);
    runThroughTheQueue(watcher, desk.player, 2);
    watcher.Timer1_Timer();
    EXPECT_EQ(desk.player.played, (QList<int>{0, 1, 0}));
}

TEST_F(WatcherTest, AStopDuringATalkSticksAndTheDjOffNeverMovesThePlayer)
{
    using Press = void (*)(Module1&, Services&, QTimer&);
    const struct
    {
        const char* name;
        Press press;
    } buttons[] = {
        {"Stop", [](Module1& m, Services& s, QTimer& t) { Command3_Click(m, s, t, {}); }},
        {"Fade", [](Module1& m, Services& s, QTimer& t) { Command6_Click(m, s, t, {}); }},
        {"Deactivate", [](Module1& m, Services& s, QTimer& t) { Command7_Click(m, s, t, {}); }},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        DjFixture f;
        // the speech takes two seconds, in which the user presses the button
        SlowSpeechAgent agent(f.agent, f.clock, 2000);
        Services services = f.servicesWith(agent);
        LoadSettings(f.shared, services);
        f.shared.DjActive = true;
        Watcher watcher(f.shared, f.shared, TransitionOf(f.shared), services);
        PlayerOnTheDesk desk(f, Songs);
        desk.player.userPlays(0);
        watcher.Timer1_Timer();
        desk.player.endSong();
        f.events.duringWait = [&] {
            if (speeches(f).isEmpty())
                return false;
            button.press(f.shared, services, watcher.Timer1);
            return true;
        };
        watcher.Timer1_Timer(); // the transition
        EXPECT_EQ(speeches(f).size(), 1);
        EXPECT_EQ(desk.player.played, QList<int>{0}) << "the music was not started again";
        EXPECT_EQ(desk.player.playerStatus(), PlayerStatus::Stopped);
        EXPECT_FALSE(watcher.Timer1.isActive()) << "the DJ stays off";

        // a tick that comes all the same leaves the player where it is
        const int position = desk.player.playerPosition();
        watcher.Timer1_Timer();
        watcher.Timer1_Timer();
        EXPECT_EQ(desk.player.playerPosition(), position);
        EXPECT_EQ(desk.player.played, QList<int>{0});
    }
}

// The next song starts the settle time after the last one ended, not after the news of its end
// reached the DJ; news older than that is not of this end.
TEST(WatcherSettleTest, TheSettleTimeCountsFromWhenTheBridgeHeardOfTheEnd)
{
    const auto transitionMs = [](std::chrono::milliseconds heardAgo) {
        ActiveDj dj(Songs);
        dj.watcher.Timer1_Timer();
        dj.desk.player.endSong();
        dj.watcher.Timer1.start();
        const qint64 before = dj.f.clock.steadyMilliseconds();
        dj.watcher.playerChanged(std::chrono::steady_clock::now() - heardAgo);
        EXPECT_EQ(dj.desk.player.played, (QList<int>{0, 1}));
        return dj.f.clock.steadyMilliseconds() - before;
    };
    const qint64 heardJustNow = transitionMs(std::chrono::milliseconds(0));
    EXPECT_GE(heardJustNow, 300);
    EXPECT_EQ(transitionMs(std::chrono::milliseconds(100)), heardJustNow - 100);
    EXPECT_EQ(transitionMs(std::chrono::milliseconds(1000)), heardJustNow);
}

TEST_F(WatcherTest, ATestWithoutAPlayerTalksAboutSomeone)
{
    f.shared.TestRequested = true;
    f.panel.setChecked(Control::TestComment, true);
    watcher.Timer1_Timer();
    EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("Someone"));
    EXPECT_FALSE(f.shared.TestRequested);
    EXPECT_TRUE(
        f.traceLines().contains(QStringLiteral("Speak\tThis song is Some song by Someone.")));
}

TEST_F(WatcherTest, ATestOnAnEmptyQueueSpeaksAtOnce)
{
    PlayerOnTheDesk desk(f, {});
    f.shared.TestRequested = true;
    watcher.Timer1_Timer();
    EXPECT_FALSE(f.shared.TestRequested) << "not left for an unrelated song change later";
    EXPECT_EQ(speeches(f), QStringList{QStringLiteral("This song is Some song by Someone.")});
}

TEST_F(WatcherTest, APlayerChangeTicksAtOnceOnlyWhileTheTimerRuns)
{
    PlayerOnTheDesk desk(f, {Songs[0]});
    desk.player.userPlays(0);
    watcher.playerChanged();
    EXPECT_FALSE(desk.player.stopAfterArmed()) << "Timer1 is off: the DJ is not running";
    watcher.Timer1.start();
    watcher.playerChanged();
    EXPECT_TRUE(desk.player.stopAfterArmed());
}

} // namespace
