// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DjSettings.h"
#include "agent/CharacterPlace.h"
#include "common/RuntimeError.h"
#include "dj/LoadSettings.h"
#include "settings/SettingsKeys.h"
#include "support/CharacterManifests.h"
#include "support/DjFixture.h"
#include "support/RegistryValuePrinter.h"

#include <gtest/gtest.h>

namespace {

class DjSettingsTest : public ::testing::Test
{
protected:
    void load() { LoadSettings(f.shared, f.services); }
    bool checked(Control control) const { return f.panel.isChecked(control); }
    bool enabled(Control control) const { return f.panel.isEnabled(control); }

    DjFixture f;
};

TEST_F(DjSettingsTest, FirstRunWritesEveryDefaultAndFillsThePanel)
{
    load();
    // A first run writes the default text of every key in SettingsKeys. Left and Top are not among
    // them and stay unwritten.
    for (const SettingsKey& key : SettingsKeys)
        EXPECT_EQ(f.readSetting(QString::fromUtf16(key.name)), QString::fromUtf16(key.defaultText))
            << QString::fromUtf16(key.name).toStdString();
    EXPECT_EQ(f.readSetting(QStringLiteral("Left")), QStringLiteral("Not Found"));
    EXPECT_EQ(f.readSetting(QStringLiteral("Top")), QStringLiteral("Not Found"));

    for (const Control ticked :
         {Control::MustTalkEnabled, Control::AlwaysTalks, Control::AlwaysVisible,
          Control::RandomComments, Control::TestComment})
        EXPECT_TRUE(checked(ticked)) << ticked;
    for (const Control unticked :
         {Control::NoSongComments, Control::CentreWhileTalking, Control::Invisible,
          Control::AutoOpenClose, Control::UseTriggers, Control::SequentialComments})
        EXPECT_FALSE(checked(unticked)) << unticked;
    EXPECT_EQ(f.panel.text(Control::MustTalkCount), QStringLiteral("2"));
    // Both bars run against their values. MustTalkBar is 6 minus the count (2 gives 4, 3 gives 3,
    // 5 gives 1). SizeBar is 11 minus twice the scale (1.5 gives 8, 0.5 gives 10, 5 gives 1).
    EXPECT_EQ(f.panel.value(Control::MustTalkBar), 4);
    EXPECT_EQ(f.panel.text(Control::SizeFactor), QStringLiteral("1.5"));
    EXPECT_EQ(f.panel.value(Control::SizeBar), 8);
    EXPECT_EQ(f.panel.text(Control::DjName), QStringLiteral("Peedy the Parrot"));
    EXPECT_EQ(f.panel.text(Control::StationName), QStringLiteral("Zazode Zoze Z.E."));
    // the DJ always talks: the chance controls are out of play
    for (Control control : {Control::MustTalkEnabled, Control::ChancePercent, Control::ChanceBar,
                            Control::ChanceCaption, Control::MustTalkBar, Control::MustTalkCount})
        EXPECT_FALSE(enabled(control)) << control;
    for (Control control : {Control::ReloadTriggersMenu, Control::TriggerCount,
                            Control::TriggerCountCaption, Control::TestTrigger})
        EXPECT_FALSE(enabled(control)) << control;

    const DjSettings& s = f.shared.Settings;
    EXPECT_EQ(s.AgentName, QStringLiteral("PEEDY"));
    EXPECT_EQ(s.ChancePercent, 75);
    EXPECT_EQ(s.History, 15);
    EXPECT_TRUE(s.WaveVolUp);
    EXPECT_EQ(s.AgentBaseWidth, 128);
    EXPECT_EQ(s.AgentBaseHeight, 128);
    // The character is loaded and given a language id. 1033 is 0x409, the id LanguageIdOf takes
    // from an "(409)" suffix.
    EXPECT_EQ(f.traceLines(),
              (QStringList{QStringLiteral("Load\tPEEDY"), QStringLiteral("LanguageID\t1033")}));
}

struct StoredCase
{
    const char* name;
    const char* stored;
    std::function<void(const DjFixture&)> expect;
};

TEST_F(DjSettingsTest, StoredValuesAreReadWithTheirLimits)
{
    // Chance is held to 5..100, text that is no number falls to 5, and " 42.5 " loses its blanks
    // and its fraction. History is held to 0..50. Under the flag rules, "2" and "yes" turn on
    // AlwaysTalks and MustTalkEnabled, "2" turns off AlwaysVisible, and " 1.0" counts as the
    // number 1.
    const StoredCase cases[] = {
        {"AgentChance%", "150",
         [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.ChancePercent, 100); }},
        {"AgentChance%", "3",
         [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.ChancePercent, 5); }},
        {"AgentChance%", "abc",
         [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.ChancePercent, 5); }},
        {"AgentChance%", " 42.5 ",
         [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.ChancePercent, 42); }},
        {"VIP", "012345678901234567890123456789012345678901234567890123456789",
         [](const DjFixture& f) {
             // 60 digits are cut to the first 50.
             EXPECT_EQ(f.shared.Settings.VipName,
                       QStringLiteral("01234567890123456789012345678901234567890123456789"));
         }},
        {"Station", "0123456789012345678901234567890123456789012345678\U0001F600x",
         [](const DjFixture& f) {
             // 49 digits and the emoji make 50 characters, so x is the one cut.
             EXPECT_EQ(
                 f.shared.Settings.StationName,
                 QStringLiteral("0123456789012345678901234567890123456789012345678\U0001F600"))
                 << "the cut keeps whole characters";
         }},
        {"RandomOrSequential", "random",
         [](const DjFixture& f) {
             // The lower-case "random" does not select random order, so the sequential box is
             // ticked.
             EXPECT_TRUE(f.panel.isChecked(Control::SequentialComments));
             EXPECT_FALSE(f.panel.isChecked(Control::RandomComments));
         }},
        // two rules for flags: off only for "0", or on only for the number 1
        {"DJAlwaysAppears", "2",
         [](const DjFixture& f) { EXPECT_TRUE(f.panel.isChecked(Control::AlwaysTalks)); }},
        {"MaxTransWithoutDJEnabled", "yes",
         [](const DjFixture& f) { EXPECT_TRUE(f.panel.isChecked(Control::MustTalkEnabled)); }},
        {"Always", "2",
         [](const DjFixture& f) { EXPECT_FALSE(f.panel.isChecked(Control::AlwaysVisible)); }},
        {"DisallowSSComments", " 1.0",
         [](const DjFixture& f) { EXPECT_TRUE(f.panel.isChecked(Control::NoSongComments)); }},
        {"History", "80", [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.History, 50); }},
        {"History", "-3", [](const DjFixture& f) { EXPECT_EQ(f.shared.Settings.History, 0); }},
        {"MaxTransWithoutDJ", "3",
         [](const DjFixture& f) {
             // 6 minus 3 puts the bar at 3.
             EXPECT_EQ(f.panel.text(Control::MustTalkCount), QStringLiteral("3"));
             EXPECT_EQ(f.panel.value(Control::MustTalkBar), 3);
             EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 3);
         }},
        // out of what the bar takes: brought into range rather than failing the load
        {"MaxTransWithoutDJ", "9",
         [](const DjFixture& f) {
             // 9 is brought down to 5, the largest count, which puts the bar at 1.
             EXPECT_EQ(f.panel.text(Control::MustTalkCount), QStringLiteral("5"));
             EXPECT_EQ(f.panel.value(Control::MustTalkBar), 1);
             EXPECT_EQ(f.shared.Settings.MaxTransWithoutDj, 5);
         }},
        {"AgentScale", "12",
         [](const DjFixture& f) {
             // A scale of 12 is held to 5, which is bar position 1.
             EXPECT_EQ(f.panel.text(Control::SizeFactor), QStringLiteral("5"));
             EXPECT_EQ(f.panel.value(Control::SizeBar), 1);
         }},
        {"AgentScale", "0.5",
         [](const DjFixture& f) {
             EXPECT_EQ(f.panel.text(Control::SizeFactor), QStringLiteral("0.5"));
             // 0.5 sits at the other end of the bar, 10.
             EXPECT_EQ(f.panel.value(Control::SizeBar), 10);
         }},
        {"Language", "Deutsch (407)",
         [](const DjFixture& f) {
             // The hex digits 407 give 0x407, which is 1031.
             EXPECT_TRUE(f.traceLines().contains(QStringLiteral("LanguageID\t1031")));
         }},
        {"Triggers", "1",
         [](const DjFixture& f) {
             EXPECT_TRUE(f.panel.isChecked(Control::UseTriggers));
             // Ticking triggers enables the trigger controls that a first run leaves disabled.
             EXPECT_TRUE(f.panel.isEnabled(Control::ReloadTriggersMenu));
             EXPECT_TRUE(f.panel.isEnabled(Control::TestTrigger));
         }},
        {"Invisible", "1",
         [](const DjFixture& f) {
             EXPECT_TRUE(f.panel.isChecked(Control::Invisible));
             // Invisible takes over from AlwaysVisible, so that box is disabled.
             EXPECT_FALSE(f.panel.isEnabled(Control::AlwaysVisible));
         }},
    };
    for (const StoredCase& c : cases) {
        // A fresh fixture per case, so each stored value is the only change from a first run.
        DjFixture fixture;
        fixture.writeSetting(QString::fromLatin1(c.name), QString::fromUtf8(c.stored));
        LoadSettings(fixture.shared, fixture.services);
        SCOPED_TRACE(std::string(c.name) + " = " + c.stored);
        c.expect(fixture);
    }
}

TEST_F(DjSettingsTest, AgentNamesAreUpperCasedCutAndLoseTheirExtension)
{
    f.folder.write(QStringLiteral("windows/MSAgent/Chars/Robo.acs"),
                   CharacterManifest(QStringLiteral("Robo"), 100, 90));
    f.writeSetting(QStringLiteral("Agent"), QStringLiteral("robo.acs"));
    load();
    // The .acs extension is dropped and the name upper-cased. The base size comes from the
    // manifest in the character file.
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("ROBO"));
    EXPECT_EQ(f.shared.Settings.AgentBaseWidth, 100);
    EXPECT_EQ(f.shared.Settings.AgentBaseHeight, 90);

    DjFixture other;
    other.writeSetting(QStringLiteral("Agent"), QString(30, u'a'));
    // 30 characters are cut to 25 and upper-cased. No such character file exists, so the load
    // throws, but only after AgentName is set.
    EXPECT_THROW(LoadSettings(other.shared, other.services), RuntimeError);
    EXPECT_EQ(other.shared.Settings.AgentName, QString(25, u'A'));

    DjFixture emoji;
    emoji.writeSetting(QStringLiteral("Agent"),
                       QStringLiteral("abcdefghijklmnopqrstuvwx\U0001F600z"));
    EXPECT_THROW(LoadSettings(emoji.shared, emoji.services), RuntimeError);
    // 24 letters and the emoji make 25 characters, so z is the one cut.
    EXPECT_EQ(emoji.shared.Settings.AgentName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX\U0001F600"))
        << "the cut keeps whole characters";
}

TEST_F(DjSettingsTest, ASettingStoredAsAnotherTypeOfTextIsReadAndKept)
{
    // Text stored as REG_EXPAND_SZ is read as it stands, with %HOME% left unexpanded.
    const RegistryValue expandable{REG_EXPAND_SZ, QStringLiteral("Radio %HOME%"), 0, {}};
    f.registry.setValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey,
                        QStringLiteral("Station"), expandable);
    load();
    EXPECT_EQ(f.shared.Settings.StationName, QStringLiteral("Radio %HOME%"));
    EXPECT_EQ(f.registry.queryValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey,
                                    QStringLiteral("Station")),
              expandable)
        << "a value that is there is not replaced by the default";
}

TEST_F(DjSettingsTest, AMissingCharacterEndsTheLoadWithAnErrorNamingTheFile)
{
    f.writeSetting(QStringLiteral("Agent"), QStringLiteral("Merlin"));
    try {
        load();
        FAIL() << "the load went on without its character";
    } catch (const RuntimeError& error) {
        // The name is looked for upper-cased with the .acs extension, and the message names that
        // file.
        EXPECT_TRUE(error.description().contains(QStringLiteral("MERLIN.acs")))
            << error.description().toStdString();
    }
}

TEST_F(DjSettingsTest, ChanceRulesFillThePanelWhenTheDjDoesNotAlwaysTalk)
{
    f.writeSetting(QStringLiteral("DJAlwaysAppears"), QStringLiteral("0"));
    f.writeSetting(QStringLiteral("AgentChance%"), QStringLiteral("40"));
    f.shared.Comments.CommentCount = 10;
    load();
    EXPECT_FALSE(checked(Control::AlwaysTalks));
    for (Control control : {Control::MustTalkEnabled, Control::ChancePercent, Control::ChanceBar,
                            Control::ChanceCaption, Control::MustTalkBar, Control::MustTalkCount})
        EXPECT_TRUE(enabled(control)) << control;
    // ChanceBar is 100 - 40 = 60. PickRange is round(10 * 100 / 40) = 25, from the comment count
    // already in the table.
    EXPECT_EQ(f.panel.value(Control::ChanceBar), 60);
    EXPECT_EQ(f.panel.text(Control::ChancePercent), QStringLiteral("40"));
    EXPECT_EQ(f.shared.Settings.PickRange, 25);
}

TEST_F(DjSettingsTest, SaveWritesThePanelAndNothingWhileLoading)
{
    load();
    f.panel.setChecked(Control::CentreWhileTalking, true);
    f.panel.setChecked(Control::SequentialComments, true);
    f.panel.setText(Control::SizeFactor, QStringLiteral(" 2.5"));
    f.shared.Settings.VipName = QStringLiteral("Guest");
    // Written straight to the store, so only a write by SaveSettings could change it.
    f.writeSetting(QStringLiteral("History"), QStringLiteral("33"));

    // While SettingsLoading is set, SaveSettings makes no write at all.
    f.shared.SettingsLoading = true;
    const int writesBefore = f.registry.writes();
    SaveSettings(f.shared, f.services);
    EXPECT_EQ(f.registry.writes(), writesBefore);

    f.shared.SettingsLoading = false;
    SaveSettings(f.shared, f.services);
    EXPECT_EQ(f.readSetting(QStringLiteral("CentreAgent")), QStringLiteral("1"));
    EXPECT_EQ(f.readSetting(QStringLiteral("RandomOrSequential")), QStringLiteral("Sequential"));
    // The blank before 2.5 is not stored.
    EXPECT_EQ(f.readSetting(QStringLiteral("AgentScale")), QStringLiteral("2.5"));
    EXPECT_EQ(f.readSetting(QStringLiteral("VIP")), QStringLiteral("Guest"));
    EXPECT_EQ(f.readSetting(QStringLiteral("History")), QStringLiteral("33")) << "never written";
}

TEST_F(DjSettingsTest, ASaveThatCannotBeStoredSaysWhyAndKeepsNoneOfItsValues)
{
    load();
    f.shared.SettingsLoading = false;
    f.panel.setChecked(Control::CentreWhileTalking, true);
    f.shared.Settings.VipName = QStringLiteral("Guest");
    const QString reason = QStringLiteral("Mixtalk cannot write its settings in /s: Disk full");
    // Every store is refused with this text. SaveSettings returns it, and CentreAgent and VIP
    // still read their first-run defaults, 0 and You.
    f.registry.refuseStores(reason);
    EXPECT_EQ(SaveSettings(f.shared, f.services), reason);
    EXPECT_EQ(f.readSetting(QStringLiteral("CentreAgent")), QStringLiteral("0"));
    EXPECT_EQ(f.readSetting(QStringLiteral("VIP")), QStringLiteral("You"));
}

TEST_F(DjSettingsTest, PositionsAtOrBeyondTheScreenEdgeAreNotStored)
{
    load();
    f.shared.Character->setLeft(300);
    f.shared.Character->setTop(200);
    SaveAgentPosition(f.shared, f.services);
    // A left or top of 0 or less is refused, so each case must leave 300 and 200 stored.
    const std::pair<qint16, qint16> refused[] = {{0, 50}, {50, -5}, {-1, -1}};
    for (const auto& [left, top] : refused) {
        f.shared.Character->setLeft(left);
        f.shared.Character->setTop(top);
        SaveAgentPosition(f.shared, f.services);
        EXPECT_EQ(f.readSetting(QStringLiteral("Left")), QStringLiteral("300"));
        EXPECT_EQ(f.readSetting(QStringLiteral("Top")), QStringLiteral("200"));
    }
}

TEST_F(DjSettingsTest, LoadingAPositionMovesOnlyWhatIsStored)
{
    load();
    f.shared.Character->setLeft(11);
    f.shared.Character->setTop(22);
    f.writeSetting(QStringLiteral("Left"), QString());
    // An empty Left moves nothing, leaving 11. 99999 is beyond 32767, the largest qint16.
    f.writeSetting(QStringLiteral("Top"), QStringLiteral(" 99999"));
    LoadAgentPosition(f.shared, f.shared.Settings, f.services);
    EXPECT_EQ(f.shared.Character->left(), 11);
    EXPECT_EQ(f.shared.Character->top(), 32767) << "beyond 16 bits is clamped, not wrapped";
}

TEST(PickRange, IsTheRoundedShareOfTheComments)
{
    // round(80 * 100 / 75) = round(106.67) = 107. At 100 the result is the count itself, zero
    // comments give 0, and 500 * 100 / 5 = 10000.
    EXPECT_EQ(ComputePickRange(75, 80), 107);
    EXPECT_EQ(ComputePickRange(100, 80), 80);
    EXPECT_EQ(ComputePickRange(40, 0), 0);
    EXPECT_EQ(ComputePickRange(5, 500), 10000);
    EXPECT_EQ(ComputePickRange(80, 2), 2); // 2.5 rounds to the even 2
}

TEST(LanguageId, ComesFromTheHexDigitsAfterTheParenthesis)
{
    EXPECT_EQ(LanguageIdOf(QStringLiteral("English (409)")), 0x409u);
    EXPECT_EQ(LanguageIdOf(QStringLiteral("Spanish (C0A)")), 0xC0Au);
    // A blank before the digits is accepted, and text without the parenthesis gives 0.
    EXPECT_EQ(LanguageIdOf(QStringLiteral("Dutch ( 13)")), 0x13u);
    EXPECT_EQ(LanguageIdOf(QStringLiteral("nonsense")), 0u);
}

} // namespace
