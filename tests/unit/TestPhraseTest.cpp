// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TestPhrase.h"
#include "dj/LoadSettings.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "support/ScriptedPlayer.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a DJ with its settings loaded, one scripted player, a current song of Mr. Blue's
// 'Rain Again' and a clock at 15:05. Only trace lines written after setup are compared.
class TestPhraseTest : public ::testing::Test
{
protected:
    TestPhraseTest()
    {
        f.players.add(player);
        // SettingsLoading is raised only around LoadSettings and lowered before any test runs, so
        // every phrase is spoken with the flag false.
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, f.services);
        f.shared.SettingsLoading = false;
        f.shared.Song.CurrentArtist = QStringLiteral("Mr. Blue");
        // The title is stored with its quotes already in place, which is why the expected speech
        // reads "'Rain Again'" without the expansion adding any.
        f.shared.Song.CurrentTitle = QStringLiteral("'Rain Again'");
        // This is the time #Time expands to in the first test: 15:05 is spoken as "3 O5".
        f.clock.setTimeOfDay(QTime(15, 5));
        // The trace is cumulative, so its length here is the point from which speak() cuts.
        m_traceBefore = f.traceLines().size();
    }

    // the character's operations since the fixture was set up
    QStringList speak(const QString& phrase)
    {
        f.panel.setText(Control::TestPhrase, phrase);
        Command9_Click(f.shared, f.shared, f.shared.Settings, f.services, timer);
        return f.traceLines().mid(m_traceBefore);
    }

    ScriptedPlayer player;
    DjFixture f;
    // Command9_Click is handed this timer; the last test shows the click sets its interval to 500
    // and leaves it stopped.
    QTimer timer;

private:
    qsizetype m_traceBefore = 0;
};

// With AlwaysVisible cleared, the character is sized, shown and put in its rest pose, speaks the
// expanded phrase, and is hidden again.
TEST_F(TestPhraseTest, ThePhraseIsExpandedAndSpokenAfterTheRestPose)
{
    f.panel.setChecked(Control::AlwaysVisible, false);
    EXPECT_EQ(speak(QStringLiteral("It is #Time at #Station")),
              (QStringList{QStringLiteral("Size\t128 192"), QStringLiteral("Size\t192 192"),
                           QStringLiteral("Show\t1"), QStringLiteral("Play\tRestPose"),
                           QStringLiteral("Speak\tIt is 3 O5 at Zazode Zoze Z.E."),
                           QStringLiteral("Hide\t1")}));
}

// PreviousTitle is never set here, so #PrevTitle gives the announcement of the current song.
TEST_F(TestPhraseTest, APreviousSongNeverHeardGivesTheAnnouncementOfTheCurrentOne)
{
    const QStringList lines = speak(QStringLiteral("That was #PrevTitle"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Speak\tThis song is 'Rain Again' by Mr. Blue.")))
        << lines.join(u'|').toStdString();
}

TEST_F(TestPhraseTest, AnEmptyExpansionIsSpokenAsNothingAndTheRulesOfAppearanceHold)
{
    f.panel.setChecked(Control::AlwaysVisible, true);
    f.panel.setChecked(Control::Invisible, true);
    f.panel.setChecked(Control::CentreWhileTalking, true);
    // invisible: 0 by 0, centred at that size; always visible: not hidden afterwards
    EXPECT_EQ(speak(QStringLiteral("#Blank")),
              (QStringList{QStringLiteral("Size\t128 0"), QStringLiteral("Size\t0 0"),
                           QStringLiteral("Move\t512 0"), QStringLiteral("Move\t512 370"),
                           QStringLiteral("Show\t1"), QStringLiteral("Play\tRestPose"),
                           QStringLiteral("Speak\t")}));
}

// The click speaks only: the player gets no message, LastEntry and the song fields stay as set,
// and the cursors are restored.
TEST_F(TestPhraseTest, TheMusicAndTheSongStateAreLeftAloneAndTheTimerOnlyQuickens)
{
    f.shared.Song.PreviousArtist = QStringLiteral("Someone");
    timer.setInterval(2000);
    f.panel.setText(Control::LastEntry, QStringLiteral("7 / Wave"));
    speak(QStringLiteral("#Artist and #PrevArtist"));
    EXPECT_TRUE(player.messages().isEmpty());
    EXPECT_EQ(timer.interval(), 500);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(f.shared.Song.PreviousArtist, QStringLiteral("Someone"));
    EXPECT_EQ(f.shared.Song.CurrentTitle, QStringLiteral("'Rain Again'"));
    EXPECT_EQ(f.panel.text(Control::LastEntry), QStringLiteral("7 / Wave"));
    EXPECT_FALSE(f.desktop.waitCursor);
    EXPECT_TRUE(f.desktop.cursorVisible);
}

} // namespace
