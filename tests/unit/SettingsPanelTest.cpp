// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPanel.h"
#include "support/DjFixture.h"

#include <gtest/gtest.h>

namespace {

class SettingsPanelTest : public ::testing::Test
{
protected:
    QString text(const char* control) const { return f.panel.text(QString::fromLatin1(control)); }

    DjFixture f;
};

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
        f.panel.setValue(QStringLiteral("VScroll2"), c.value);
        VScroll2_Change(f.shared, f.services);
        EXPECT_EQ(f.shared.Settings.ChancePercent, c.chance) << c.value;
        EXPECT_EQ(f.shared.Settings.PickRange, c.pickRange) << c.value;
        EXPECT_EQ(text("Label19"), QString::number(c.chance)) << c.value;
    }
}

TEST_F(SettingsPanelTest, UntickingAlwaysTalksBringsBackTheChanceItKept)
{
    f.shared.Comments.CommentCount = 3;
    f.shared.Settings.ChancePercent = 40;
    f.shared.Settings.PickRange = 3; // as the talk engine leaves it while the DJ always talks
    f.panel.setChecked(QStringLiteral("Check2"), false);
    Check2_Click(f.shared, f.services);
    EXPECT_EQ(f.panel.value(QStringLiteral("VScroll2")), 60);
    EXPECT_EQ(text("Label19"), QStringLiteral("40"));
    EXPECT_EQ(f.shared.Settings.PickRange, 8); // 7.5 rounds to the even neighbour
    EXPECT_FALSE(f.shared.Settings.DjAlwaysAppears);
}

TEST_F(SettingsPanelTest, EveryMustTalkChangeStartsTheSilentCountAgain)
{
    for (const int value : {1, 5, 5}) {
        f.shared.Song.DjlessCount = 4;
        f.panel.setValue(QStringLiteral("VScroll3"), value);
        VScroll3_Change(f.shared, f.services);
        EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 6 - value);
        EXPECT_EQ(text("Label12"), QString::number(6 - value));
        EXPECT_EQ(f.shared.Song.DjlessCount, 0);
    }
}

TEST_F(SettingsPanelTest, GuardedHandlersAreInertWhileTheSettingsLoad)
{
    f.shared.SettingsLoading = true;
    f.shared.Song.DjlessCount = 2;
    f.panel.setValue(QStringLiteral("VScroll2"), 60);
    f.panel.setValue(QStringLiteral("VScroll3"), 1);
    f.panel.setChecked(QStringLiteral("Check8"), true);
    VScroll2_Change(f.shared, f.services);
    VScroll3_Change(f.shared, f.services);
    Check2_Click(f.shared, f.services);
    Check8_Click(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.ChancePercent, 75);
    EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 2);
    EXPECT_EQ(f.shared.Song.DjlessCount, 2);
    EXPECT_FALSE(f.shared.Settings.TriggersEnabled);
    EXPECT_TRUE(text("Label19").isEmpty());
    EXPECT_TRUE(text("Label22").isEmpty());
}

TEST_F(SettingsPanelTest, TickingUseTriggersWithoutAFileShowsNoCfgAndUntickingClearsIt)
{
    f.shared.ProgramFolder = f.folder.path();
    f.panel.setChecked(QStringLiteral("Option4"), true);
    f.panel.setChecked(QStringLiteral("Check8"), true);
    Check8_Click(f.shared, f.services);
    EXPECT_TRUE(f.shared.Settings.TriggersEnabled);
    EXPECT_TRUE(f.panel.isChecked(QStringLiteral("Option3")));
    EXPECT_TRUE(f.panel.isEnabled(QStringLiteral("reloadtriggers_menu")));
    EXPECT_EQ(text("Label22"), QStringLiteral("No Cfg"));

    f.panel.setChecked(QStringLiteral("Check8"), false);
    Check8_Click(f.shared, f.services);
    EXPECT_FALSE(f.shared.Settings.TriggersEnabled);
    EXPECT_FALSE(f.panel.isEnabled(QStringLiteral("Option4")));
    EXPECT_EQ(text("Label22"), QString());
}

// Each name field: what leaving it stores, and what Enter stores.
struct NameField
{
    const char* box;
    void (*keyPress)(Module1&, Services&, int);
    void (*lostFocus)(Module1&, Services&);
    QString DjSettings::*setting;
    int keptOnLeaving;
};

TEST_F(SettingsPanelTest, NamesAreCutToFiftyOnEnterAndTheVipNameIsKeptWholeOnLeaving)
{
    const NameField fields[] = {
        {"Text1", Text1_KeyPress, Text1_LostFocus, &DjSettings::VipName, 60},
        {"Text3", Text3_KeyPress, Text3_LostFocus, &DjSettings::DjName, 50},
        {"Text4", Text4_KeyPress, Text4_LostFocus, &DjSettings::StationName, 50},
    };
    const QString typed = QString(59, u'n') + QChar(0x00E9); // sixty characters, not bytes
    for (const NameField& field : fields) {
        f.panel.setText(QString::fromLatin1(field.box), typed);
        field.lostFocus(f.shared, f.services);
        EXPECT_EQ(f.shared.Settings.*field.setting, typed.left(field.keptOnLeaving)) << field.box;

        f.shared.Settings.*field.setting = QStringLiteral("before");
        field.keyPress(f.shared, f.services, 'a');
        EXPECT_EQ(f.shared.Settings.*field.setting, QStringLiteral("before")) << field.box;
        field.keyPress(f.shared, f.services, EnterKey);
        EXPECT_EQ(f.shared.Settings.*field.setting, typed.left(50)) << field.box;
        EXPECT_EQ(text(field.box), typed) << field.box;
    }
}

TEST_F(SettingsPanelTest, TheMustTalkRuleAndTheCommentOptionsFollowTheirControls)
{
    f.panel.setChecked(QStringLiteral("Check1"), false);
    Check1_Click(f.shared, f.services);
    EXPECT_FALSE(f.shared.Settings.MaxTransWithoutDjEnabled);
    EXPECT_FALSE(f.panel.isEnabled(QStringLiteral("VScroll3")));
    EXPECT_FALSE(f.panel.isEnabled(QStringLiteral("Label12")));

    f.panel.setChecked(QStringLiteral("Option2"), true);
    Option1_Click(f.shared, f.services); // the option being left says nothing
    Option2_Click(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.RandomOrSequential, QStringLiteral("Sequential"));
    f.panel.setChecked(QStringLiteral("Option1"), true);
    Option1_Click(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.RandomOrSequential, QStringLiteral("Random"));

    f.panel.setChecked(QStringLiteral("Check3"), true);
    Check3_Click(f.shared, f.services);
    EXPECT_TRUE(f.shared.Settings.DisallowSongComments);
}

} // namespace
