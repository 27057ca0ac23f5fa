// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Greeting.h"
#include "common/RuntimeError.h"
#include "support/DjFixture.h"
#include "support/SlowSpeechAgent.h"

#include <gtest/gtest.h>

namespace {

const QString Greeting = QStringLiteral("Mixtalk version 2.0 from Corvid Softworks is On Line");

// A wave output that records every read and change, with or without a device.
class RecordingVolume : public WaveVolume
{
public:
    // Counts each read even from a const call, which is why reads is mutable; without a device the
    // read answers no value.
    std::optional<quint32> volume() const override
    {
        ++reads;
        return hasDevice ? std::optional<quint32>(current) : std::nullopt;
    }
    void setVolume(quint32 volume) override
    {
        current = volume;
        changes.append(volume);
    }

    bool hasDevice = true;
    // The user's level that the greeting must put back; the volume tests compare against this
    // exact value.
    quint32 current = 0x40004000;
    mutable int reads = 0;
    QList<quint32> changes;
};

class GreetingTest : public ::testing::Test
{
protected:
    // speechMs is how long the fake agent speaks; SilentGreetingTest passes no value, and the
    // greeting then waits until it gives up.
    explicit GreetingTest(std::optional<qint64> speechMs = 0) : agent(f.agent, f.clock, speechMs)
    {
        agent.load(QStringLiteral("PEEDY"), QStringLiteral("PEEDY.ACS"));
        // The greeting reaches the character through the shared state, so this pointer must be set
        // before any greet().
        f.shared.Character = &agent.item(QStringLiteral("PEEDY"));
        f.shared.Settings.AgentBaseHeight = 128;
        f.shared.Settings.AgentBaseWidth = 128;
        f.panel.setText(Control::SizeFactor, QStringLiteral("1.5"));
        // Remembers how many trace lines loading produced, so operations() shows only what came
        // after.
        m_loaded = int(f.traceLines().size());
    }
    void tick(Control control, bool checked) { f.panel.setChecked(control, checked); }
    // answers the milliseconds the greeting took
    qint64 greet()
    {
        // The clock is the fixture's fake, so the difference is the simulated time the greeting
        // waited, not real time.
        const qint64 start = f.clock.steadyMilliseconds();
        SayGreeting(f.shared, f.shared.Settings, services);
        return f.clock.steadyMilliseconds() - start;
    }
    QStringList operations() const { return f.traceLines().mid(m_loaded); }

    // Declared first because agent is built from its parts and members are built in declaration
    // order.
    DjFixture f;
    SlowSpeechAgent agent;
    FakePump pump{f.clock};
    RecordingVolume volume;
    // Built from the members declared above, which must already be constructed, so it has to stay
    // after them.
    Services services{f.store,
                      f.panel,
                      agent,
                      f.players,
                      f.windows,
                      f.desktop,
                      f.clock,
                      f.random,
                      pump,
                      volume,
                      RegisteredPlayerProgram()};

private:
    int m_loaded = 0;
};

TEST_F(GreetingTest, SpeaksInUsEnglishThenTakesItsOwnLanguageBack)
{
    tick(Control::CentreWhileTalking, true);
    tick(Control::AlwaysVisible, false);
    f.shared.Settings.Language = QStringLiteral("Spanish (C0A)");
    greet();
    // The base size 128 scaled by the size factor 1.5 gives 192, reached in two size steps; the
    // language is switched for the speech and set back to the configured one after the character
    // hides.
    EXPECT_EQ(operations(), (QStringList{
                                QStringLiteral("Size\t128 192"),
                                QStringLiteral("Size\t192 192"),
                                QStringLiteral("Move\t416 0"),
                                QStringLiteral("Move\t416 274"),
                                QStringLiteral("LanguageID\t1033"),
                                QStringLiteral("Show\t1"),
                                QStringLiteral("Speak\t") + Greeting,
                                QStringLiteral("Hide\t1"),
                                QStringLiteral("LanguageID\t3082"),
                            }));
    EXPECT_FALSE(f.desktop.waitCursor);
    // The greeting leaves its speech request in the shared state.
    ASSERT_TRUE(f.shared.LastRequest);
}

TEST_F(GreetingTest, StaysVisibleAndInPlaceWhenTheSettingsSaySo)
{
    tick(Control::AlwaysVisible, true);
    greet();
    const QStringList done = operations();
    // With AlwaysVisible no Move and no Hide appear, and the language change is the last step.
    EXPECT_FALSE(done.contains(QStringLiteral("Hide\t1")));
    EXPECT_TRUE(done.filter(QStringLiteral("Move")).isEmpty());
    EXPECT_EQ(done.last(), QStringLiteral("LanguageID\t1033"));
}

TEST_F(GreetingTest, AnInvisibleCharacterSpeaksAtNothingAndIsHidden)
{
    tick(Control::Invisible, true);
    tick(Control::AlwaysVisible, false);
    greet();
    // Invisible takes the same two size steps as the factor does, but down to zero.
    EXPECT_EQ(operations().mid(0, 2),
              (QStringList{QStringLiteral("Size\t128 0"), QStringLiteral("Size\t0 0")}));
    EXPECT_TRUE(operations().contains(QStringLiteral("Hide\t1")));
}

TEST_F(GreetingTest, FinishedSpeechEndsTheWaitAtOnce)
{
    // only the half second that lets the last word finish
    EXPECT_EQ(greet(), 500);
    // Zero pump passes means the wait ended without pumping even once.
    EXPECT_EQ(pump.passes, 0);
}

TEST_F(GreetingTest, TheVolumeIsLeftAloneWhenNotAskedForOrWithoutADevice)
{
    f.shared.Settings.WaveVolUp = false;
    greet();
    // With WaveVolUp off the volume is not even read.
    EXPECT_EQ(volume.reads, 0);
    EXPECT_TRUE(volume.changes.isEmpty());

    f.shared.Settings.WaveVolUp = true;
    volume.hasDevice = false;
    // With the flag on but no device the read gives no value, so nothing is changed.
    greet();
    EXPECT_TRUE(volume.changes.isEmpty());
}

class SlowGreetingTest : public GreetingTest
{
protected:
    // Speech lasting 3000 ms; greet() then takes 3000 + 500 = 3500.
    SlowGreetingTest() : GreetingTest(3000) {}
};

TEST_F(SlowGreetingTest, EndsHalfASecondAfterTheSpeech)
{
    bool waitCursorWhileSpeaking = false;
    // Called during the wait, so it records the wait cursor as it is while the speech plays.
    pump.duringWait = [&] {
        waitCursorWhileSpeaking = f.desktop.waitCursor;
        return false;
    };
    EXPECT_EQ(greet(), 3500);
    EXPECT_TRUE(waitCursorWhileSpeaking);
    EXPECT_FALSE(f.desktop.waitCursor);
}

TEST_F(SlowGreetingTest, FullVolumeWhileSpeakingThenTheUsersVolumeBack)
{
    f.shared.Settings.WaveVolUp = true;
    std::optional<quint32> heard;
    pump.duringWait = [&] {
        heard = volume.current;
        return false;
    };
    greet();
    // While waiting the level is 0xFFFFFFFF; the changes are exactly one raise and one restore to
    // the starting value.
    EXPECT_EQ(heard, 0xFFFFFFFFu);
    EXPECT_EQ(volume.changes, (QList<quint32>{0xFFFFFFFFu, 0x40004000u}));
}

TEST_F(SlowGreetingTest, FollowsATalkThatReplacesTheRequest)
{
    const qint64 start = f.clock.steadyMilliseconds();
    bool replaced = false;
    pump.duringWait = [&] {
        // After 1000 ms of waiting, the shared request is swapped for one that ends at start +
        // 5000, and the flag keeps the swap to one.
        if (!replaced && f.clock.steadyMilliseconds() - start >= 1000) {
            f.shared.LastRequest = std::make_shared<TimedRequest>(f.clock, start + 5000);
            replaced = true;
        }
        return false;
    };
    // the talk's request, not the greeting's, ends the wait
    EXPECT_EQ(greet(), 5500);
}

class SilentGreetingTest : public GreetingTest
{
protected:
    // No speech length, so the speech never ends on its own.
    SilentGreetingTest() : GreetingTest(std::nullopt) {}
};

TEST_F(SilentGreetingTest, GivesUpAfterElevenSeconds)
{
    tick(Control::AlwaysVisible, false);
    f.shared.Settings.Language = QStringLiteral("Portuguese (816)");
    // The wait gives up at 11000 ms; with the half second after it, greet() takes 11500.
    EXPECT_EQ(greet(), 11500);
    // Even after giving up, the character hides and the language is set back.
    EXPECT_EQ(operations().mid(operations().size() - 2),
              (QStringList{QStringLiteral("Hide\t1"), QStringLiteral("LanguageID\t2070")}));
}

TEST_F(SilentGreetingTest, AnErrorWhileWaitingStillGivesTheVolumeBack)
{
    f.shared.Settings.WaveVolUp = true;
    // Throwing from inside the wait must still restore the level, so the restore also runs when an
    // exception leaves the wait.
    pump.duringWait = []() -> bool { throw RuntimeError(1, QStringLiteral("agent gone")); };
    EXPECT_THROW(greet(), RuntimeError);
    EXPECT_EQ(volume.changes, (QList<quint32>{0xFFFFFFFFu, 0x40004000u}));
}

class PictureTest : public GreetingTest
{};

TEST_F(PictureTest, ShowsSaysHelloAndGoodbyeAndHidesWhatever)
{
    // Starts with the wait cursor on and the mouse cursor hidden, so the checks at the end show
    // the click resets both.
    f.desktop.waitCursor = true;
    f.desktop.cursorVisible = false;
    f.shared.SettingsLoading = true;
    tick(Control::AlwaysVisible, true);
    tick(Control::Invisible, true);
    const qint64 start = f.clock.steadyMilliseconds();
    // AlwaysVisible and Invisible are ticked, yet the trace below shows the click shows and hides
    // the character anyway.
    Picture1_Click(f.shared, services);
    EXPECT_EQ(operations(),
              (QStringList{QStringLiteral("Show\t0"), QStringLiteral("Speak\tHello, and GoodBye"),
                           QStringLiteral("Hide\t0")}));
    // The fake clock has not moved, so the click returns without waiting for the speech.
    EXPECT_EQ(f.clock.steadyMilliseconds(), start) << "does not wait";
    EXPECT_FALSE(f.desktop.waitCursor);
    EXPECT_TRUE(f.desktop.cursorVisible);
}

TEST(GreetingTextTest, NamesMajorAndMinorVersion)
{
    // The built text must match the constant above, major and minor version included.
    EXPECT_EQ(GreetingText(), Greeting);
}

} // namespace
