// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/ResetDefaults.h"
#include "settings/DjSettings.h"
#include "support/CharacterManifests.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using LibraryFiles::file;

// Builds a character manifest from a name, a size and its animations; the animation list decides
// which comment entries the character can play.
QByteArray characterFile(const char* name, int width, int height,
                         std::initializer_list<const char*> animations)
{
    QStringList names;
    for (const char* animation : animations)
        names.append(QString::fromLatin1(animation));
    return CharacterManifest(QString::fromLatin1(name), width, height, names);
}

// Merlin is loaded and every setting differs from its default.
class ResetDefaultsTest : public ::testing::Test
{
protected:
    // Sets every setting, panel control and saved value away from its default, so any effect of
    // the reset shows up as a change.
    ResetDefaultsTest()
    {
        // The character files below are written under this windows folder, which the reset looks
        // in when it loads a character.
        f.shared.WindowsFolder = f.windows.windowsDirectory() + u'\\';
        LibraryFiles::useProgramFolder(f);
        // Peedy has Greet and Wave, Merlin has Greet and Read: the comments written next use Greet
        // and Wave, so Peedy can play all of them.
        addCharacter("Peedy.acs", characterFile("Peedy", 128, 128, {"Greet", "Wave"}));
        addCharacter("Merlin.acs", characterFile("Merlin", 100, 120, {"Greet", "Read"}));
        writeComments({QStringLiteral("\"Greet\" \"Hello #VIP!\""),
                       QStringLiteral("\"Wave\" \"Bye #VIP!\"")});

        DjSettings& s = f.shared.Settings;
        s.AgentName = QStringLiteral("MERLIN");
        // Merlin is loaded under an upper-case name, which is how it appears in the character list
        // checked later.
        f.agent.load(s.AgentName, QStringLiteral("MERLIN.ACS"));
        f.shared.Character = &f.agent.item(s.AgentName);
        // A position of 10, 20 makes the Move operations of the reset show that the character was
        // recentred.
        f.shared.Character->setLeft(10);
        f.shared.Character->setTop(20);
        // The base size matches Merlin's manifest of 100 by 120.
        s.AgentBaseHeight = 120;
        s.AgentBaseWidth = 100;
        s.VipName = QStringLiteral("Ann");
        s.DjName = QStringLiteral("Merlin the Wise");
        s.StationName = QStringLiteral("Radio Avalon");
        s.Language = QStringLiteral("Spanish (C0A)");
        s.AgentScale = QStringLiteral("3");
        s.ChancePercent = 40;
        s.RandomOrSequential = QStringLiteral("Sequential");
        // Panel texts mirror the non-default settings above, so a reset that skipped the panel
        // would leave these values visible.
        for (const auto& [control, text] : {std::pair{Control::VipName, "Ann"},
                                            {Control::DjName, "Merlin the Wise"},
                                            {Control::StationName, "Radio Avalon"},
                                            {Control::SizeFactor, "3"},
                                            {Control::MustTalkCount, "4"},
                                            {Control::ChancePercent, "40"},
                                            {Control::TriggerCount, "7"}})
            f.panel.setText(control, QString::fromLatin1(text));
        // The chance and must-talk sliders are expected to keep 60 and 2 after the reset; only the
        // size bar changes.
        f.panel.setValue(Control::SizeBar, 5);
        f.panel.setValue(Control::ChanceBar, 60);
        f.panel.setValue(Control::MustTalkBar, 2);
        for (const auto& [box, ticked] : {std::pair{Control::MustTalkEnabled, false},
                                          {Control::AlwaysTalks, false},
                                          {Control::NoSongComments, true},
                                          {Control::CentreWhileTalking, true},
                                          {Control::AlwaysVisible, false},
                                          {Control::Invisible, true},
                                          {Control::AutoOpenClose, true},
                                          {Control::UseTriggers, true},
                                          {Control::SequentialComments, true},
                                          {Control::TestTrigger, true}})
            f.panel.setChecked(box, ticked);
        // Greyed out because Invisible is ticked; after the reset it is expected to be enabled
        // again.
        f.panel.setEnabled(Control::AlwaysVisible, false);
        // Saved values the reset is expected not to write, checked later to read back unchanged.
        f.writeSetting(QStringLiteral("WaveVolUp"), QStringLiteral("0"));
        f.writeSetting(QStringLiteral("History"), QStringLiteral("7"));

        // Loaded trigger state, which the reset is expected to leave as it is.
        f.shared.Triggers.TriggerCount = 7;
        f.shared.Triggers.TriggersLoaded = true;
        f.shared.Triggers.TriggerMatch[1] = QStringLiteral("love");
        // Counts the trace lines made during set-up, so operations() returns only what the reset
        // did.
        m_setUp = int(f.traceLines().size());
    }

    void addCharacter(const char* fileName, const QByteArray& text)
    {
        f.folder.write(QStringLiteral("windows/MSAgent/Chars/") + QString::fromLatin1(fileName),
                       text);
    }
    void writeComments(const QStringList& entries)
    {
        // The comments file in the program folder, read again by the reset for the new character.
        f.folder.write(QStringLiteral("program/comments.txt"), file(entries));
    }
    // The returned message is empty on success and otherwise describes what went wrong.
    QString reset() { return ResetToDefaults(f.shared, f.services); }
    // the character's operations since the set-up
    QStringList operations() const { return f.traceLines().mid(m_setUp); }
    bool enabled(Control control) const { return f.panel.isEnabled(control); }
    bool ticked(Control control) const { return f.panel.isChecked(control); }

    DjFixture f;

private:
    // Number of trace lines at the end of set-up, used as the start of operations().
    int m_setUp = 0;
};

// The order matters: Merlin is hidden and unloaded before Peedy is loaded, moved, sized, shown and
// made to speak.
TEST_F(ResetDefaultsTest, ReplacesTheCharacterByPeedyInOrderAndSavesOnce)
{
    EXPECT_EQ(reset(), QString());
    // Peedy is centred on 1024 by 740: left (1024 - 128) / 2 = 448, top (740 - 128) / 2 = 306, set
    // one after the other; at 1.5 the height and then the width become 128 x 1.5 = 192.
    EXPECT_EQ(operations(), (QStringList{
                                QStringLiteral("Hide\t1"),
                                QStringLiteral("Unload\tMERLIN"),
                                QStringLiteral("Load\tPeedy"),
                                // centred at its own size on the 1024 x 740 work area
                                QStringLiteral("Move\t448 0"),
                                QStringLiteral("Move\t448 306"),
                                // then 1.5 times as large
                                QStringLiteral("Size\t128 192"),
                                QStringLiteral("Size\t192 192"),
                                QStringLiteral("Show\t1"),
                                QStringLiteral("Speak\t\\Chr=Normal\\"),
                            }));
    // The loading flag set during the reset must be cleared again, even on success.
    EXPECT_FALSE(f.shared.SettingsLoading);
    // The base height comes from Peedy's manifest, 128.
    EXPECT_EQ(f.shared.Settings.AgentBaseHeight, 128);
    // Both loaded characters stay in the list, and the selection moves to PEEDY at index 1.
    EXPECT_EQ(f.panel.listItems(Control::CharacterList),
              (QStringList{QStringLiteral("MERLIN"), QStringLiteral("PEEDY")}));
    EXPECT_EQ(f.panel.listIndex(Control::CharacterList), 1);
    const QStringList languages = f.panel.listItems(Control::LanguageList);
    // Asserted first so that a missing selection fails here instead of indexing out of range.
    ASSERT_GE(f.panel.listIndex(Control::LanguageList), 0);
    EXPECT_EQ(languages.at(f.panel.listIndex(Control::LanguageList)),
              QStringLiteral("English (409)"));
}

TEST_F(ResetDefaultsTest, WritesTheDefaultsAndKeepsTheTalkingRules)
{
    reset();
    // Expected registry values after the reset; Left and Top are the centred position 448, 306
    // from the trace.
    const std::pair<const char*, const char*> saved[] = {
        {"Agent", "Peedy"},
        {"VIP", "You"},
        {"DJname", "Peedy the Parrot"},
        {"Station", "Zazode Zoze Z.E."},
        {"Language", "English (409)"},
        {"AgentScale", "1.5"},
        {"DisallowSSComments", "0"},
        {"CentreAgent", "0"},
        {"Invisible", "0"},
        {"AutoLoadWinamp", "0"},
        {"Triggers", "0"},
        {"DJAlwaysAppears", "1"},
        {"Always", "1"},
        {"RandomOrSequential", "Random"},
        {"Left", "448"},
        {"Top", "306"},
        // the talking rules are saved as they were
        {"AgentChance%", "40"},
        {"MaxTransWithoutDJEnabled", "0"},
        {"MaxTransWithoutDJ", "4"},
        // never written by the reset
        {"WaveVolUp", "0"},
        {"History", "7"},
    };
    for (const auto& [name, value] : saved)
        EXPECT_EQ(f.readSetting(QString::fromLatin1(name)), QString::fromLatin1(value)) << name;

    EXPECT_EQ(f.panel.text(Control::VipName), QStringLiteral("You"));
    EXPECT_EQ(f.panel.text(Control::DjName), QStringLiteral("Peedy the Parrot"));
    EXPECT_EQ(f.panel.text(Control::StationName), QStringLiteral("Zazode Zoze Z.E."));
    EXPECT_EQ(f.panel.text(Control::SizeFactor), QStringLiteral("1.5"));
    EXPECT_EQ(f.panel.value(Control::SizeBar), 8);
    EXPECT_EQ(f.panel.value(Control::ChanceBar), 60) << "the chance slider stays";
    EXPECT_EQ(f.panel.value(Control::MustTalkBar), 2) << "the must-talk slider stays";
    EXPECT_FALSE(ticked(Control::MustTalkEnabled));
    EXPECT_TRUE(ticked(Control::RandomComments));
    EXPECT_EQ(f.shared.Settings.ChancePercent, 40);
    // the comments were read again for the new character
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 2);
    EXPECT_EQ(f.shared.Settings.PickRange, 5); // 100 / 40 x 2
    // the triggers are neither reloaded nor cleared
    EXPECT_EQ(f.shared.Triggers.TriggerCount, 7);
    EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
    EXPECT_EQ(f.shared.Triggers.TriggerMatch[1], QStringLiteral("love"));
}

TEST_F(ResetDefaultsTest, TheControlsFollowTheResetBoxes)
{
    reset();
    // After the reset, AlwaysTalks and AlwaysVisible are ticked, and the rest of the boxes listed
    // in set-up are cleared.
    for (Control box : {Control::AlwaysTalks, Control::AlwaysVisible})
        EXPECT_TRUE(ticked(box)) << box;
    for (Control box : {Control::NoSongComments, Control::CentreWhileTalking, Control::Invisible,
                        Control::AutoOpenClose, Control::UseTriggers})
        EXPECT_FALSE(ticked(box)) << box;
    // "always talks" disables the chance and must-talk controls
    for (Control control : {Control::MustTalkEnabled, Control::ChancePercent, Control::ChanceBar,
                            Control::ChanceCaption, Control::MustTalkBar, Control::MustTalkCount})
        EXPECT_FALSE(enabled(control)) << control;
    // "DJ Invisible" is off, so "always visible" can be changed again
    EXPECT_TRUE(enabled(Control::AlwaysVisible));
    // triggers are off: their controls are disabled and the tester tests comments
    for (Control control : {Control::ReloadTriggersMenu, Control::TriggerCount,
                            Control::TriggerCountCaption, Control::TestTrigger})
        EXPECT_FALSE(enabled(control)) << control;
    EXPECT_TRUE(ticked(Control::TestComment));
    EXPECT_FALSE(ticked(Control::TestTrigger));
}

// A comment entry that Peedy has no animation for makes the comments fail to load, yet the rest of
// the reset still runs.
TEST_F(ResetDefaultsTest, ACommentPeedyCannotPlayIsReportedAndTheRestStillHappens)
{
    // Read exists only in Merlin's manifest, so Peedy cannot play the second entry.
    writeComments({QStringLiteral("\"Greet\" \"Hello.\""), QStringLiteral("\"Read\" \"Hmm.\"")});
    // Stands in as the comments loaded before; a failed reload is expected to leave them in place.
    f.shared.Comments.CommentCount = 1;
    f.shared.Comments.CommentsLoaded = true;
    f.shared.Comments.CommentText[1] = QStringLiteral("kept");

    const QString message = reset();
    // The message names the file and the line of the entry that cannot be played.
    EXPECT_TRUE(message.contains(QStringLiteral("comments.txt"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("(line 7)"))) << message.toStdString();
    EXPECT_EQ(f.shared.Comments.CommentCount, 1);
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("kept"));
    EXPECT_FALSE(f.shared.SettingsLoading);
    EXPECT_EQ(f.readSetting(QStringLiteral("Agent")), QStringLiteral("Peedy"));
    // Even after the comments failed, the reset ends with Show and Speak, as in the successful
    // case.
    EXPECT_EQ(operations().mid(operations().size() - 2),
              (QStringList{QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\")}));
}

TEST_F(ResetDefaultsTest, WithoutPeedyTheCharacterLoadedBeforeStays)
{
    // With Peedy's file removed, loading Peedy fails and Merlin is expected to stay loaded.
    QFile::remove(f.folder.filePath(QStringLiteral("windows/MSAgent/Chars/Peedy.acs")));
    const QString message = reset();
    EXPECT_TRUE(message.contains(QStringLiteral("Peedy"))) << message.toStdString();
    ASSERT_NE(f.shared.Character, nullptr);
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("MERLIN"));
    // The default scale still applies to the character that stayed: Merlin's width of 100 x 1.5 =
    // 150.
    EXPECT_EQ(f.shared.Character->width(), 150) << "Merlin at 1.5 times its size";
    // MERLIN stays selected at index 0, and the Agent setting keeps naming it while the other
    // defaults are saved.
    EXPECT_EQ(f.panel.listIndex(Control::CharacterList), 0);
    EXPECT_EQ(f.readSetting(QStringLiteral("Agent")), QStringLiteral("MERLIN"));
    EXPECT_EQ(f.readSetting(QStringLiteral("VIP")), QStringLiteral("You"));
}

TEST_F(ResetDefaultsTest, SettingsThatCannotBeSavedAreReportedWithTheReason)
{
    const QString reason =
        QStringLiteral("Mixtalk cannot write its settings in /settings: Read-only file system");
    // Every store in the registry fails with this reason, so none of the defaults reach it.
    f.registry.refuseStores(reason);
    const QString answer = reset();
    // The reported message is the fixed sentence, then the reason, then a full stop.
    EXPECT_EQ(answer, QStringLiteral("The default settings are in use but were not saved. ") +
                          reason + u'.');
    EXPECT_EQ(f.panel.text(Control::VipName), QStringLiteral("You")) << "the reset itself happened";
    // VIP never reached the store, so reading it back gives the fixture's not-found answer rather
    // than You.
    EXPECT_EQ(f.readSetting(QStringLiteral("VIP")), QStringLiteral("Not Found"));
}

} // namespace
