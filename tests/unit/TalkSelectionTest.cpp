// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TalkSelection.h"
#include "dj/LoadSettings.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"

#include <gtest/gtest.h>

namespace {

// Settings are loaded first and SettingsLoading is then cleared, so ChooseWords acts as on a
// normal tick. A current and previous song are set for the placeholders to draw on.
class TalkSelectionTest : public ::testing::Test
{
protected:
    TalkSelectionTest()
    {
        LoadSettings(f.shared, f.services);
        f.shared.SettingsLoading = false;
        f.shared.Song.CurrentArtist = QStringLiteral("Nordlys");
        f.shared.Song.CurrentTitle = QStringLiteral("'Harbour Lights'");
        f.shared.Song.PreviousArtist = QStringLiteral("Mr. Blue");
        f.shared.Song.PreviousTitle = QStringLiteral("'Rain Again'");
    }

    // Comment slots are 1-based, so text i lands in slot i + 1. Every comment gets the Wave
    // animation.
    void setComments(const QStringList& texts)
    {
        CommentTable& comments = f.shared.Comments;
        for (int i = 0; i < texts.size(); ++i) {
            comments.CommentText[size_t(i + 1)] = texts[i];
            comments.CommentAnimation[size_t(i + 1)] = QStringLiteral("Wave");
        }
        comments.CommentCount = qint16(texts.size());
        comments.CommentsLoaded = true;
    }
    // Unticks AlwaysTalks so the chance counts. The range is recomputed from the chance and
    // comment count: 50 percent of 20 comments gives 40, and 25 percent gives 80.
    void setChance(qint16 chance)
    {
        f.panel.setChecked(Control::AlwaysTalks, false);
        f.shared.Settings.ChancePercent = chance;
        f.shared.Settings.PickRange = ComputePickRange(chance, f.shared.Comments.CommentCount);
    }
    // The count is raised first, so triggers fill 1-based slots in call order. Ticking UseTriggers
    // makes them take part.
    void addTrigger(const QString& match, const QString& text)
    {
        TriggerTable& triggers = f.shared.Triggers;
        ++triggers.TriggerCount;
        triggers.TriggerMatch[size_t(triggers.TriggerCount)] = match;
        triggers.TriggerAnimation[size_t(triggers.TriggerCount)] = QStringLiteral("Pleased");
        triggers.TriggerText[size_t(triggers.TriggerCount)] = text;
        triggers.TriggersLoaded = true;
        f.panel.setChecked(Control::UseTriggers, true);
    }
    // Chooses the words and then shows them on the panel, as one transition would.
    void choose()
    {
        ChooseWords(f.shared, f.shared, f.shared.Settings, f.services);
        ShowWords(f.shared, f.services);
    }
    QString label(Control control) const { return f.panel.text(control); }

    DjFixture f;
};

QStringList numbered(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts.append(QStringLiteral("Comment %1").arg(i));
    return texts;
}

// Sequential order ignores the 5 percent chance and wraps after 3. The seventh pick is therefore
// comment 1, which sets the spoken text and the panel labels.
TEST_F(TalkSelectionTest, SequentialOrderGoesRoundWhateverTheChance)
{
    setComments(numbered(3));
    setChance(5);
    f.panel.setChecked(Control::SequentialComments, true);
    QList<qint16> picks;
    for (int i = 0; i < 7; ++i) {
        choose();
        picks.append(f.shared.Pick.PickIndex);
    }
    EXPECT_EQ(picks, (QList<qint16>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(f.shared.SpokenText, QStringLiteral("Comment 1"));
    EXPECT_EQ(label(Control::LastEntry), QStringLiteral("1 / Wave"));
    EXPECT_EQ(f.panel.color(Control::LastEntry), 0x280100u);
    EXPECT_EQ(label(Control::LastWords), QStringLiteral("Comment 1"));
}

// setChance is not called, so AlwaysTalks stays in force and the stale range of 400 is replaced by
// the comment count of 4. A draw of 4 then picks comment 4.
TEST_F(TalkSelectionTest, AlwaysTalkingMakesEveryDrawAComment)
{
    setComments(numbered(4));
    f.shared.Settings.PickRange = 400; // a stale range from a low chance
    f.random.draws = {4};
    choose();
    EXPECT_EQ(f.shared.Settings.PickRange, 4);
    EXPECT_EQ(f.shared.Pick.PickIndex, 4);
}

// With a range of 40 and only 20 comments, a draw of 33 picks no comment: nothing is said, and the
// song now playing becomes the previous one.
TEST_F(TalkSelectionTest, SilentDrawsShowADjLessTransition)
{
    setComments(numbered(20));
    f.shared.Settings.History = 0;
    setChance(50); // range 40
    f.random.draws = {33};
    choose();
    EXPECT_EQ(f.shared.Pick.PickIndex, 33);
    EXPECT_TRUE(f.shared.SpokenText.isEmpty());
    EXPECT_TRUE(f.shared.SpokenAnimation.isEmpty());
    EXPECT_EQ(label(Control::LastEntry), QStringLiteral("DJ-less song transition"));
    EXPECT_EQ(f.shared.Song.PreviousTitle, QStringLiteral("'Harbour Lights'"))
        << "the song about to play becomes the previous one";
}

// Draws 50 and 60 fall past the 20 comments, so two silent transitions reach the maximum of 2. On
// the third, 70 is silent and 7 is still in the history ring, so both are drawn again and 9 is
// taken, resetting the silent count.
TEST_F(TalkSelectionTest, TheMustTalkRuleAllowsAtMostTheMaximumOfSilentTransitions)
{
    setComments(numbered(20));
    f.shared.Settings.History = 3;
    f.shared.Settings.MaxTransWithoutDj = 2;
    setChance(25); // range 80: most draws are silent
    f.panel.setChecked(Control::MustTalkEnabled, true);
    // silent, silent, then the third must talk: its silent draws and its repeat of a
    // remembered comment are drawn again
    f.shared.Pick.HistoryRing[1] = 7;
    f.random.draws = {50, 60, 70, 7, 9};
    choose();
    choose();
    EXPECT_EQ(f.shared.Song.DjlessCount, 2);
    choose();
    EXPECT_EQ(f.shared.Pick.PickIndex, 9);
    EXPECT_EQ(f.shared.Song.DjlessCount, 0);
    EXPECT_EQ(f.shared.Pick.HistoryRing[1], 9) << "written to the next slot, wrapping";
}

// With a history of 2, the repeated 3 is rejected on the second pick, and the 3 and 4 are rejected
// on the third, so the picks come out 3, 4, 5.
TEST_F(TalkSelectionTest, HistoryKeepsRecentCommentsFromComingBack)
{
    setComments(numbered(5));
    f.shared.Settings.History = 2;
    f.random.draws = {3, 3, 4, 3, 4, 5};
    QList<qint16> picks;
    for (int i = 0; i < 3; ++i) {
        choose();
        picks.append(f.shared.Pick.PickIndex);
    }
    EXPECT_EQ(picks, (QList<qint16>{3, 4, 5}));
}

// "#prevtitle" and "#ARTIST" both count as song-specific whatever their case. "#VIP" is allowed
// and fills with the default name, so the third comment is the one spoken.
TEST_F(TalkSelectionTest, SongSpecificCommentsCanBeDisallowedInAnyLetterCase)
{
    setComments({QStringLiteral("That was #prevtitle"), QStringLiteral("Here's #ARTIST"),
                 QStringLiteral("Hello #VIP")});
    f.panel.setChecked(Control::NoSongComments, true);
    f.random.draws = {1, 2, 3};
    choose();
    EXPECT_EQ(f.shared.Pick.PickIndex, 3);
    EXPECT_EQ(f.shared.SpokenText, QStringLiteral("Hello You"));
}

// Both comments are song-specific, so in random and sequential order alike the pick is 0 at once
// and the fake clock does not move.
TEST_F(TalkSelectionTest, WhenNoCommentCanQualifyTheTransitionIsSilentAtOnce)
{
    setComments({QStringLiteral("#Title"), QStringLiteral("#PrevArtist again")});
    f.panel.setChecked(Control::NoSongComments, true);
    for (const bool sequential : {false, true}) {
        f.panel.setChecked(sequential ? Control::SequentialComments : Control::RandomComments,
                           true);
        const qint64 before = f.clock.steadyMilliseconds();
        choose();
        EXPECT_EQ(f.shared.Pick.PickIndex, 0);
        EXPECT_TRUE(f.shared.SpokenText.isEmpty());
        EXPECT_EQ(f.clock.steadyMilliseconds(), before) << "no 20-second wait";
    }
}

TEST_F(TalkSelectionTest, AMatchingTriggerWinsOverTheDrawAndTheCommentTest)
{
    setComments(numbered(3));
    addTrigger(QStringLiteral("zzz"), QStringLiteral("never"));
    addTrigger(QStringLiteral("harbour"), QStringLiteral("Sail away with #Artist"));
    choose();
    EXPECT_EQ(f.shared.TriggerIndex, 2);
    EXPECT_EQ(f.shared.SpokenText, QStringLiteral("Sail away with Nordlys"));
    EXPECT_EQ(label(Control::LastEntry), QStringLiteral("Triggered (#2) / Pleased"));
    EXPECT_EQ(f.panel.color(Control::LastEntry), 0xFF0000u);

    f.shared.Song.CurrentTitle = QStringLiteral("'Harbour Lights'");
    f.shared.TestRequested = true;
    f.panel.setChecked(Control::TestComment, true);
    f.panel.setText(Control::TestLine, QStringLiteral("1"));
    choose();
    EXPECT_EQ(f.shared.TriggerIndex, 2) << "a comment test still speaks the matching trigger";
    EXPECT_FALSE(f.shared.TestRequested);
}

// ShowWords is not called here. When the previous artist is empty, both previous fields are
// refilled with the placeholder names checked below.
TEST_F(TalkSelectionTest, ATriggerTestSpeaksTheTriggerAsNumbered)
{
    setComments(numbered(3));
    addTrigger(QStringLiteral("zzz"), QStringLiteral("Trigger one for #VIP"));
    f.shared.Song.PreviousArtist.clear();
    f.shared.Song.PreviousTitle = QStringLiteral("Some song");
    f.shared.TestRequested = true;
    f.panel.setChecked(Control::TestTrigger, true);
    f.panel.setText(Control::TestLine, QStringLiteral("1"));
    ChooseWords(f.shared, f.shared, f.shared.Settings, f.services);
    EXPECT_EQ(f.shared.SpokenText, QStringLiteral("Trigger one for You"));
    EXPECT_EQ(f.shared.Song.PreviousArtist, QStringLiteral("Someone Else"));
    EXPECT_EQ(f.shared.Song.PreviousTitle, QStringLiteral("Another Song"));
}

// With no comments file loaded, every song gets a plain announcement built from the current title
// and artist, shown as entry 1 with the RestPose animation.
TEST_F(TalkSelectionTest, WithoutACommentsFileEverySongIsAnnounced)
{
    f.shared.Comments.CommentsLoaded = false;
    choose();
    EXPECT_EQ(f.shared.SpokenText, QStringLiteral("This song is 'Harbour Lights' by Nordlys."));
    EXPECT_EQ(f.shared.SpokenAnimation, QStringLiteral("RestPose"));
    EXPECT_EQ(label(Control::LastEntry), QStringLiteral("1 / RestPose"));
}

} // namespace
