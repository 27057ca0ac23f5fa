// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/LoadSettings.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "player/PlayerCommands.h"
#include "support/DjFixture.h"
#include "support/SimulatedPlayer.h"
#include "support/SlowSpeechAgent.h"
#include "support/SpokenWords.h"
#include "watch/Watcher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The four titles the simulated player holds. When position 0 ends, the turn announces position 1,
// which is why the undisturbed trace speaks 'Rain Again' by Mr. Blue.
const QStringList Songs = {
    QStringLiteral("Nordlys - Harbour Lights"), QStringLiteral("Mr. Blue - Rain Again"),
    QStringLiteral("The Lanterns - Night Ferry"), QStringLiteral("Kite Hill - Paper Moon")};

// An active DJ whose words take two seconds, following a player that plays the first song;
// the test ends that song and presses the listener's buttons while the DJ's turn waits.
struct TalkingDj
{
    // The settings load before the DJ is switched on. The player then starts position 0, and one
    // tick of the watcher's timer runs while that song plays. Each test therefore begins with a
    // song playing and no turn under way, until it calls endSong.
    TalkingDj() : player(Songs), window(f.players, player)
    {
        LoadSettings(f.shared, services);
        f.shared.DjActive = true;
        player.userPlays(0);
        watcher.Timer1_Timer();
    }
    // Spoken words are read back from the fixture's trace. An empty list means the DJ has not
    // begun to speak, and the tests use this to tell the settling moment from the speaking one.
    QStringList speeches() const { return SpokenWords(f.traceLines()); }
    int animations() const
    {
        // The pattern requires a tab after "Play", so each matching trace line is one animation
        // started, and no other line that merely begins with those letters is counted.
        return int(f.traceLines().filter(QRegularExpression(QStringLiteral("^Play\t"))).size());
    }
    // Every button handler shares this signature. Any of them can be pressed with the fixture's
    // shared state, these services, the watcher's timer and an empty tray tip.
    void press(void (*button)(PlayerState&, Services&, QTimer&, const TrayTip&))
    {
        button(f.shared, services, watcher.Timer1, {});
    }

    // Members are built in declaration order. The fixture comes first, then the agent that wraps
    // its agent and clock, then the services that use that agent, then the watcher built from all
    // of them.
    DjFixture f;
    // Each talk lasts 2000 ms on the fixture's clock. That leaves a wait during which a test can
    // press buttons before the words end.
    SlowSpeechAgent agent{f.agent, f.clock, 2000};
    Services services = f.servicesWith(agent);
    Watcher watcher{f.shared, f.shared, TransitionOf(f.shared), services};
    SimulatedPlayer player;
    PlayerWindowAdapter window;
};

// Settling is a running turn whose trace holds no words yet; Speaking is a turn in which at least
// one talk has been traced.
enum class Moment { Settling, Speaking };

struct ListenerCase
{
    const char* name;
    Moment moment;
    std::function<void(TalkingDj&)> act;
    QList<int> played;   // the player's positions that started, in order
    int speeches;        // talks begun
    PlayerStatus status; // the player once the turn is over
    // Expected value of DjActive after the turn; the test also expects the watcher's timer to be
    // active exactly when this is true.
    bool djActive;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const ListenerCase& c, std::ostream* out)
{
    *out << c.name;
}

void pressPlay(TalkingDj& dj)
{
    dj.press(Command2_Click);
}
void pressNext(TalkingDj& dj)
{
    dj.press(Command4_Click);
}

// What each button pressed during the turn does; the song that ended was the first.
const ListenerCase ListenerCases[] = {
    {"nothing", Moment::Speaking, [](TalkingDj&) {}, {0, 1}, 1, PlayerStatus::Playing, true},
    {"Play during the words", Moment::Speaking, pressPlay, {0, 1}, 1, PlayerStatus::Playing, true},
    {"Play before the words", Moment::Settling, pressPlay, {0, 1}, 1, PlayerStatus::Playing, true},
    {"Next during the words", Moment::Speaking, pressNext, {0, 2}, 1, PlayerStatus::Playing, true},
    {"Next before the words", Moment::Settling, pressNext, {0, 2}, 1, PlayerStatus::Playing, true},
    {"Test during the words",
     Moment::Speaking,
     [](TalkingDj& dj) {
         // The request is raised before Next is pressed, and it leads to a second talk (2
         // expected). The player still moves on to position 2, as for a plain Next.
         dj.f.shared.TestRequested = true;
         pressNext(dj);
     },
     {0, 2},
     2,
     PlayerStatus::Playing,
     true},
    {"Stop during the words",
     Moment::Speaking,
     [](TalkingDj& dj) { dj.press(Command3_Click); },
     {0},
     1,
     PlayerStatus::Stopped,
     false},
    {"Fade before the words",
     Moment::Settling,
     [](TalkingDj& dj) { dj.press(Command6_Click); },
     {0},
     0,
     PlayerStatus::Stopped,
     false},
    {"Deactivate during the words",
     Moment::Speaking,
     [](TalkingDj& dj) { dj.press(Command7_Click); },
     {0},
     1,
     PlayerStatus::Stopped,
     false},
    {"Deactivate and Activate during the words",
     Moment::Speaking,
     [](TalkingDj& dj) {
         // Switching the DJ off and on again within one wait must end like the undisturbed case:
         // position 1 plays, with one talk.
         dj.press(Command7_Click);
         dj.press(Command7_Click);
     },
     {0, 1},
     1,
     PlayerStatus::Playing,
     true},
    {"Play in the player itself during the words",
     Moment::Speaking,
     [](TalkingDj& dj) { dj.player.userPlays(1); },
     {0, 1},
     1,
     PlayerStatus::Playing,
     true},
    {"the timer and the player's news during the words",
     Moment::Speaking,
     [](TalkingDj& dj) {
         // The timer, its tick and the player's change notice are all fired by hand while the turn
         // waits. The expected counts equal the undisturbed case, so none of these may start a
         // second turn.
         dj.watcher.Timer1.start();
         dj.watcher.Timer1_Timer();
         dj.watcher.playerChanged();
     },
     {0, 1},
     1,
     PlayerStatus::Playing,
     true},
};

class ListenerDuringTheTurn : public ::testing::TestWithParam<ListenerCase>
{};

TEST_P(ListenerDuringTheTurn, OneTurnAtATimeAndTheButtonsRuleIt)
{
    const ListenerCase& c = GetParam();
    TalkingDj dj;
    // Ending the song is what makes the next tick start a turn.
    dj.player.endSong();
    // The hook acts only at a wait that matches the case's moment while TurnRunning is set, and
    // returns true only after it has acted. The action therefore runs at most once.
    dj.f.events.duringWait = [&] {
        const bool speaking = !dj.speeches().isEmpty();
        if ((c.moment == Moment::Speaking) != speaking || !dj.f.shared.TurnRunning)
            return false;
        c.act(dj);
        return true;
    };
    // The whole turn, waits included, runs inside this one call, so every expectation below sees
    // the finished turn.
    dj.watcher.Timer1_Timer();

    EXPECT_FALSE(dj.watcher.isTicking());
    EXPECT_FALSE(dj.f.shared.TurnRunning);
    EXPECT_EQ(dj.player.played, c.played);
    // On failure the full trace is printed, joined with '|', to show what the turn did.
    EXPECT_EQ(dj.speeches().size(), c.speeches) << dj.f.traceLines().join(u'|').toStdString();
    EXPECT_EQ(dj.animations(), c.speeches) << "one animation for each talk";
    EXPECT_EQ(dj.player.playerStatus(), c.status);
    EXPECT_EQ(dj.f.shared.DjActive, c.djActive);
    // The timer must stay running exactly when the DJ stays active.
    EXPECT_EQ(dj.watcher.Timer1.isActive(), c.djActive);
    // Whenever a song is left playing, its stop-after must be armed so the next turn can begin at
    // its end.
    if (c.status == PlayerStatus::Playing) {
        EXPECT_TRUE(dj.player.stopAfterArmed()) << "the song that plays stops at its end";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ListenerDuringTheTurn, ::testing::ValuesIn(ListenerCases),
                         [](const auto& info) {
                             // Test names are built from case names, with every character that is
                             // not a letter or digit replaced by '_', so "Play during the words"
                             // becomes "Play_during_the_words". The cast to unsigned char keeps
                             // isalnum defined for bytes above 127.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(DjTurnTest, WordsCutShortEndAtOnce)
{
    TalkingDj dj;
    dj.player.endSong();
    const qint64 endedAt = dj.f.clock.steadyMilliseconds();
    // Play is pressed at the first wait after the words appear. The trace must then show a Stop,
    // and the turn must finish under 1000 ms of the fixture's clock, half the agent's 2000 ms.
    dj.f.events.duringWait = [&] {
        if (dj.speeches().isEmpty())
            return false;
        pressPlay(dj);
        return true;
    };
    dj.watcher.Timer1_Timer();
    EXPECT_TRUE(dj.f.traceLines().contains(QStringLiteral("Stop\t")));
    EXPECT_LT(dj.f.clock.steadyMilliseconds() - endedAt, 1000) << "not the two seconds of words";
    EXPECT_EQ(dj.player.played, (QList<int>{0, 1}));
}

TEST(DjTurnTest, PauseKeepsTheMusicWaitingUntilPausedAgain)
{
    TalkingDj dj;
    dj.player.endSong();
    int passesHeld = 0;
    // The first matching wait pauses the DJ. The hook then lets 999 more waits pass and checks
    // that the player has not moved and the turn is still running. Only then does it press Pause
    // again and let the turn go on.
    dj.f.events.duringWait = [&] {
        if (dj.speeches().isEmpty())
            return false;
        if (passesHeld == 0)
            Command5_Click(dj.f.shared, dj.services);
        // held long after the words: the player has not moved
        if (++passesHeld < 1000)
            return false;
        EXPECT_EQ(dj.player.played, QList<int>{0});
        EXPECT_TRUE(dj.f.shared.TurnRunning);
        Command5_Click(dj.f.shared, dj.services);
        return true;
    };
    dj.watcher.Timer1_Timer();
    EXPECT_EQ(passesHeld, 1000);
    EXPECT_EQ(dj.player.played, (QList<int>{0, 1}));
    EXPECT_EQ(dj.player.playerStatus(), PlayerStatus::Playing);
    // Since no Stop is traced, the paused words were said whole rather than cut.
    EXPECT_EQ(dj.speeches().size(), 1) << "the words were said whole";
    EXPECT_FALSE(dj.f.traceLines().contains(QStringLiteral("Stop\t")));
}

TEST(DjTurnTest, AnUndisturbedTurnLeavesTheTraceAsItWas)
{
    TalkingDj dj;
    // Unchecking AlwaysVisible makes the expected trace end with a Hide after the words.
    dj.f.panel.setChecked(Control::AlwaysVisible, false);
    const qsizetype before = dj.f.traceLines().size();
    dj.player.endSong();
    dj.watcher.Timer1_Timer();
    // Only the lines added by this turn are compared, so any lines traced during construction do
    // not matter.
    EXPECT_EQ(dj.f.traceLines().mid(before),
              (QStringList{QStringLiteral("Size\t128 192"), QStringLiteral("Size\t192 192"),
                           QStringLiteral("Show\t1"), QStringLiteral("Play\tRestPose"),
                           QStringLiteral("Speak\tThis song is 'Rain Again' by Mr. Blue."),
                           QStringLiteral("Hide\t1")}));
}

} // namespace
