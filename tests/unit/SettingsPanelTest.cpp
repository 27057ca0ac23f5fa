// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPanel.h"
#include "library/TriggersLoader.h"
#include "settings/SettingsState.h"
#include "support/DjFixture.h"

#include <gtest/gtest.h>

namespace {

class SettingsPanelTest : public ::testing::Test
{
protected:
    QString text(Control control) const { return f.panel.text(control); }

    DjFixture f;
};

// The cases fit chance = 100 − bar value and pickRange = CommentCount × 100 / chance, e.g. value
// 65 gives chance 35 and 12 × 100 / 35 = 34.3, stored as 34; value 0 gives chance 100 and a range
// equal to the comment count.
TEST_F(SettingsPanelTest, TheChanceBarSetsTheChanceAndThePickRange)
{
    f.shared.Comments.CommentCount = 12;
    const struct
    {
        int value;
        qint16 chance;
        qint16 pickRange;
    } cases[] = {
        {0, 100, 12},
        {60, 40, 30},
        {65, 35, 34},
        {95, 5, 240},
    };
    for (const auto& c : cases) {
        f.panel.setValue(Control::ChanceBar, c.value);
        // The comment count is handed to the handler as its last argument, so the 12 set above is
        // the count the range is worked from.
        VScroll2_Change(f.shared, f.services, f.shared.Comments.CommentCount);
        EXPECT_EQ(f.shared.Settings.ChancePercent, c.chance) << c.value;
        EXPECT_EQ(f.shared.Settings.PickRange, c.pickRange) << c.value;
        // The percentage label shows the new chance as plain digits.
        EXPECT_EQ(text(Control::ChancePercent), QString::number(c.chance)) << c.value;
    }
}

// With ChancePercent 40 kept, unticking restores the bar to 100 − 40 = 60 and works the range out
// again as 3 × 100 / 40 = 7.5.
TEST_F(SettingsPanelTest, UntickingAlwaysTalksBringsBackTheChanceItKept)
{
    f.shared.Comments.CommentCount = 3;
    f.shared.Settings.ChancePercent = 40;
    f.shared.Settings.PickRange = 3; // as the talk engine leaves it while the DJ always talks
    f.panel.setChecked(Control::AlwaysTalks, false);
    Check2_Click(f.shared, f.services, f.shared.Comments.CommentCount);
    EXPECT_EQ(f.panel.value(Control::ChanceBar), 60);
    EXPECT_EQ(text(Control::ChancePercent), QStringLiteral("40"));
    EXPECT_EQ(f.shared.Settings.PickRange, 8); // 7.5 rounds to the even neighbour
    EXPECT_FALSE(f.shared.Settings.DjAlwaysAppears);
}

TEST_F(SettingsPanelTest, EveryMustTalkChangeStartsTheSilentCountAgain)
{
    // The repeated 5 shows that moving the bar to the value it already has still clears the count;
    // the setting is 6 − bar value, so 1 gives 5 and 5 gives 1.
    for (const int value : {1, 5, 5}) {
        // Set to 4 on every pass so that the reset to 0 is seen anew each time.
        f.shared.Song.DjlessCount = 4;
        f.panel.setValue(Control::MustTalkBar, value);
        VScroll3_Change(f.shared, f.services, f.shared.Song.DjlessCount);
        EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 6 - value);
        EXPECT_EQ(text(Control::MustTalkCount), QString::number(6 - value));
        EXPECT_EQ(f.shared.Song.DjlessCount, 0);
    }
}

// With SettingsLoading set, none of these four handlers touches the settings, the count or the
// labels, whatever the controls now show.
TEST_F(SettingsPanelTest, GuardedHandlersAreInertWhileTheSettingsLoad)
{
    f.shared.SettingsLoading = true;
    f.shared.Song.DjlessCount = 2;
    f.panel.setValue(Control::ChanceBar, 60);
    f.panel.setValue(Control::MustTalkBar, 1);
    f.panel.setChecked(Control::UseTriggers, true);
    VScroll2_Change(f.shared, f.services, f.shared.Comments.CommentCount);
    VScroll3_Change(f.shared, f.services, f.shared.Song.DjlessCount);
    Check2_Click(f.shared, f.services, f.shared.Comments.CommentCount);
    Check8_Click(f.shared, f.shared, f.services);
    // 75 and 2 are the values held before the handlers ran; the panel's 60 and 1 would have
    // changed them.
    EXPECT_EQ(f.shared.Settings.ChancePercent, 75);
    EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 2);
    EXPECT_EQ(f.shared.Song.DjlessCount, 2);
    EXPECT_FALSE(f.shared.Settings.TriggersEnabled);
    EXPECT_TRUE(text(Control::ChancePercent).isEmpty());
    EXPECT_TRUE(text(Control::TriggerCount).isEmpty());
}

TEST_F(SettingsPanelTest, TickingUseTriggersWithoutAFileShowsNoCfgAndUntickingClearsIt)
{
    // The program folder is the test's own folder, where the handler finds no trigger file and
    // reports "No Cfg".
    f.shared.ProgramFolder = f.folder.path();
    f.panel.setChecked(Control::TestTrigger, true);
    f.panel.setChecked(Control::UseTriggers, true);
    // Ticking the box enables triggers, ticks the comment test box and enables the reload menu
    // item.
    Check8_Click(f.shared, f.shared, f.services);
    EXPECT_TRUE(f.shared.Settings.TriggersEnabled);
    EXPECT_TRUE(f.panel.isChecked(Control::TestComment));
    EXPECT_TRUE(f.panel.isEnabled(Control::ReloadTriggersMenu));
    EXPECT_EQ(text(Control::TriggerCount), QStringLiteral("No Cfg"));

    f.panel.setChecked(Control::UseTriggers, false);
    // Unticking disables triggers and the trigger test box and blanks the trigger count label.
    Check8_Click(f.shared, f.shared, f.services);
    EXPECT_FALSE(f.shared.Settings.TriggersEnabled);
    EXPECT_FALSE(f.panel.isEnabled(Control::TestTrigger));
    EXPECT_EQ(text(Control::TriggerCount), QString());
}

// Each name field: what leaving it stores, and what Enter stores.
struct NameField
{
    Control box;
    void (*keyPress)(SettingsState&, Services&, int);
    void (*lostFocus)(SettingsState&, Services&);
    // A pointer to the DjSettings member, so one loop can set and check a different setting for
    // each field.
    QString DjSettings::*setting;
    // Whether leaving the field stores the typed text uncut rather than cut to fifty characters.
    bool keptWholeOnLeaving;
};

TEST_F(SettingsPanelTest, NamesAreCutToFiftyOnEnterAndTheVipNameIsKeptWholeOnLeaving)
{
    // Only the VIP name is kept whole on leaving; the DJ and station names are cut on leaving as
    // well as on Enter.
    const NameField fields[] = {
        {Control::VipName, Text1_KeyPress, Text1_LostFocus, &DjSettings::VipName, true},
        {Control::DjName, Text3_KeyPress, Text3_LostFocus, &DjSettings::DjName, false},
        {Control::StationName, Text4_KeyPress, Text4_LostFocus, &DjSettings::StationName, false},
    };
    // sixty characters, not bytes nor UTF-16 units: the fiftieth is an emoji (two units)
    const QString first50 = QString(49, u'n') + QStringLiteral("\U0001F600");
    // 49 + 1 + 9 + 1 = 60 characters but 61 UTF-16 units; cutting at fifty units would split the
    // emoji, and cutting at fifty characters gives first50 (51 units).
    const QString typed = first50 + QString(9, u'n') + QChar(0x00E9);
    for (const NameField& field : fields) {
        f.panel.setText(field.box, typed);
        field.lostFocus(f.shared, f.services);
        EXPECT_EQ(f.shared.Settings.*field.setting, field.keptWholeOnLeaving ? typed : first50)
            << field.box;

        // A known value shows that an ordinary key stores nothing and that only Enter replaces it.
        f.shared.Settings.*field.setting = QStringLiteral("before");
        field.keyPress(f.shared, f.services, 'a');
        EXPECT_EQ(f.shared.Settings.*field.setting, QStringLiteral("before")) << field.box;
        field.keyPress(f.shared, f.services, EnterKey);
        EXPECT_EQ(f.shared.Settings.*field.setting, first50) << field.box;
        // Only the setting is cut: the box still shows all sixty typed characters.
        EXPECT_EQ(text(field.box), typed) << field.box;
    }
}

TEST_F(SettingsPanelTest, TheMustTalkRuleAndTheCommentOptionsFollowTheirControls)
{
    f.panel.setChecked(Control::MustTalkEnabled, false);
    // Unticking the rule turns it off and disables both the bar and its count field.
    Check1_Click(f.shared, f.services);
    EXPECT_FALSE(f.shared.Settings.MaxTransWithoutDjEnabled);
    EXPECT_FALSE(f.panel.isEnabled(Control::MustTalkBar));
    EXPECT_FALSE(f.panel.isEnabled(Control::MustTalkCount));

    f.panel.setChecked(Control::SequentialComments, true);
    Option1_Click(f.shared, f.services); // the option being left says nothing
    // Option2 is the sequential option's handler and Option1 the random one's, as the two results
    // show.
    Option2_Click(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.RandomOrSequential, QStringLiteral("Sequential"));
    f.panel.setChecked(Control::RandomComments, true);
    Option1_Click(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.RandomOrSequential, QStringLiteral("Random"));

    f.panel.setChecked(Control::NoSongComments, true);
    Check3_Click(f.shared, f.services);
    EXPECT_TRUE(f.shared.Settings.DisallowSongComments);
}

} // namespace
