// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/Delivery.h"
#include "dj/LoadSettings.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "support/ForwardingCharacter.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace {

// A character that notes each announcement of words to come, and what it was asked before.
class AnnouncingCharacter : public ForwardingCharacter
{
public:
    // Every call goes on to the wrapped character except prepareSpeech, which is only recorded and
    // never passed on.
    AnnouncingCharacter(AgentCharacter& character, const DjFixture& fixture)
        : ForwardingCharacter(character), m_fixture(fixture)
    {}

    // the words announced, each after the trace lines written before it
    QStringList announced;

    void prepareSpeech(const QString& text) override
    {
        // Joins the trace so far before " then ", so a Play line in it would mean the animation
        // started before the words were announced.
        announced.append(m_fixture.traceLines().join(u'|') + QStringLiteral(" then ") + text);
    }

private:
    const DjFixture& m_fixture;
};

class DeliveryTest : public ::testing::Test
{
protected:
    DeliveryTest()
    {
        // Default settings, with loading marked finished and the DJ active, as after start-up. The
        // scripted player is registered so the commands it receives can be checked.
        LoadSettings(f.shared, f.services);
        f.shared.SettingsLoading = false;
        f.shared.DjActive = true;
        f.players.add(player);
        f.shared.SpokenAnimation = QStringLiteral("Wave");
        f.shared.SpokenText = QStringLiteral("Hello there");
    }
    QStringList talk()
    {
        // Counted first, so only the lines written by this delivery are returned.
        const qsizetype before = f.traceLines().size();
        // the fake pump lets no time wait: the words are over when start() returns
        DeliverWords(f.shared, f.shared, f.shared.Settings, f.shared, f.services).start();
        return f.traceLines().mid(before);
    }

    DjFixture f;
    ScriptedPlayer player;
};

TEST_F(DeliveryTest, TheCharacterTalksWhileTheMusicStaysStopped)
{
    f.shared.Character->setLeft(100);
    f.shared.Character->setTop(100);
    const QStringList trace = talk();
    // The character grows from its base of 128 by the default scale of 1.5: the second figure goes
    // to 192 first, then the first.
    EXPECT_EQ(trace, (QStringList{QStringLiteral("Size\t128 192"), QStringLiteral("Size\t192 192"),
                                  QStringLiteral("Show\t1"), QStringLiteral("Play\tWave"),
                                  QStringLiteral("Speak\tHello there")}))
        << "Check5 is ticked: the character stays";
    EXPECT_TRUE(player.commands().isEmpty()) << "the turn starts the music, not the words";
    EXPECT_TRUE(f.desktop.cursorVisible);
    EXPECT_FALSE(f.desktop.waitCursor);
}

TEST_F(DeliveryTest, TheWordsAreAnnouncedBeforeTheAnimationPlays)
{
    // The fixture's character is put back at the end, since the wrapper lives only in this test.
    AgentCharacter* const headless = f.shared.Character;
    AnnouncingCharacter character(*headless, f);
    f.shared.Character = &character;
    const QStringList trace = talk();
    ASSERT_EQ(character.announced.size(), 1);
    EXPECT_FALSE(character.announced[0].contains(QStringLiteral("Play")))
        << character.announced[0].toStdString();
    EXPECT_TRUE(character.announced[0].endsWith(QStringLiteral(" then Hello there")));
    EXPECT_TRUE(trace.contains(QStringLiteral("Speak\tHello there")));

    character.announced.clear();
    f.shared.SpokenText.clear();
    talk();
    EXPECT_TRUE(character.announced.isEmpty()) << "no words, nothing to announce";
    f.shared.Character = headless;
}

TEST_F(DeliveryTest, TheVolumeIsRaisedForTheSpeechOnlyAndRestored)
{
    talk();
    // Two changes: one before the speech raises the volume, and one after restores it.
    EXPECT_EQ(f.volume.changes, (QList<quint32>{0xFFFFFFFF, 0x80008000}));

    f.volume.changes.clear();
    // With WaveVolUp off, the volume is never touched.
    f.shared.Settings.WaveVolUp = false;
    talk();
    EXPECT_TRUE(f.volume.changes.isEmpty());

    f.shared.Settings.WaveVolUp = true;
    f.volume.hasDevice = false;
    EXPECT_TRUE(talk().contains(QStringLiteral("Speak\tHello there"))) << "no device: no volume";
}

TEST_F(DeliveryTest, AppearanceRulesShapeTheTalk)
{
    f.panel.setChecked(Control::Invisible, true); // invisible
    f.panel.setChecked(Control::AlwaysVisible, false);
    QStringList trace = talk();
    // Invisible with AlwaysVisible off: the size shrinks to 0 by 0 during the talk, and the
    // character ends hidden.
    EXPECT_EQ(trace.first(), QStringLiteral("Size\t128 0"));
    EXPECT_TRUE(trace.contains(QStringLiteral("Size\t0 0")));
    EXPECT_EQ(trace.last(), QStringLiteral("Hide\t1"));

    f.panel.setChecked(Control::Invisible, false);
    f.panel.setChecked(Control::CentreWhileTalking, true); // centred on 1024 x 740
    trace = talk();
    // Centring the 192 by 192 character: (1024 - 192) / 2 = 416 and (740 - 192) / 2 = 274.
    EXPECT_TRUE(trace.contains(QStringLiteral("Move\t416 274"))) << trace.join(u'|').toStdString();
}

TEST_F(DeliveryTest, APointerOnTheCharacterMovesToItsCornerAndOneBesideItStays)
{
    f.shared.Character->setLeft(100);
    f.shared.Character->setTop(200);
    // The character is at (100, 200) and is 192 by 192, so its far corner is (292, 392). Only a
    // pointer inside both of its ranges is moved there.
    const std::pair<QPoint, QPoint> cases[] = {
        {{150, 250}, {292, 392}}, // on the character
        {{50, 250}, {50, 250}},   // level with it, beside it
        {{150, 500}, {150, 500}}, // below it
    };
    for (const auto& [start, end] : cases) {
        f.desktop.cursor = start;
        talk();
        EXPECT_EQ(f.desktop.cursor, end) << start.x() << "," << start.y();
    }
}

TEST_F(DeliveryTest, ASilentTransitionOnlyHidesTheCharacter)
{
    f.shared.SpokenAnimation.clear();
    f.shared.SpokenText.clear();
    f.panel.setChecked(Control::AlwaysVisible, false);
    // No animation and no words means no resizing, playing, speaking or volume change. With
    // AlwaysVisible off, only the hide remains.
    EXPECT_EQ(talk(), QStringList{QStringLiteral("Hide\t1")});
    EXPECT_TRUE(f.volume.changes.isEmpty());
}

TEST_F(DeliveryTest, StartingTheNextSongAsksForAStopAtItsEnd)
{
    StartNextSong(f.shared, f.shared, f.services);
    // The two commands reach the player in this order, and StopRequested is set.
    EXPECT_EQ(player.commands(), (QList<quint32>{40045, 40157}));
    EXPECT_TRUE(f.shared.Song.StopRequested);
}

TEST_F(DeliveryTest, WordsWithoutAnAnimationAreSpokenWhereTheCharacterIs)
{
    f.shared.SpokenAnimation.clear();
    // No Size, Show, Move or Play line appears: only the words are spoken.
    EXPECT_EQ(talk(), QStringList{QStringLiteral("Speak\tHello there")});
}

} // namespace
