// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/CharacterList.h"
#include "common/RuntimeError.h"
#include "support/CharacterManifests.h"
#include "support/DjFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// comments.txt starts with these five lines before the entries. The CommentCount of 2 seen below,
// for this header plus two entries, shows the header lines are not counted.
const QByteArray CommentsHeader = "Mixtalk comments by Quennick for Corvid Softworks\n"
                                  "Keep these five header lines.\n"
                                  "One comment per line.\n"
                                  "Animation first, then the words.\n"
                                  "No blank lines below.\n";

// Turns the inline Latin-1 animation names into the list CharacterManifest takes.
QByteArray characterFile(const char* name, int width, int height,
                         std::initializer_list<const char*> animations)
{
    QStringList names;
    for (const char* animation : animations)
        names.append(QString::fromLatin1(animation));
    return CharacterManifest(QString::fromLatin1(name), width, height, names);
}

class CharacterListTest : public ::testing::Test
{
protected:
    // Puts three character files under windows/MSAgent/Chars; ROBBY's has an upper-case extension
    // and lower-case animation names. Writes two comments that name Greet in different case, then
    // loads PEEDY at a 128 x 128 base. The trace lines made so far are counted so later checks see
    // only new operations.
    CharacterListTest()
    {
        f.shared.WindowsFolder = f.windows.windowsDirectory() + u'\\';
        f.shared.ProgramFolder = f.folder.path();
        addCharacter("Peedy.acs", characterFile("Peedy", 128, 128, {"Greet", "Wave"}));
        addCharacter("Merlin.acs", characterFile("Merlin", 100, 120, {"Greet"}));
        addCharacter("robby.ACS", characterFile("Robby", 90, 60, {"greet", "wave"}));
        f.folder.write(QStringLiteral("comments.txt"),
                       CommentsHeader + "\"Greet\" \"Hello #VIP!\"\n\"GREET\" \"Hi again.\"\n");
        f.panel.setText(Control::SizeFactor, QStringLiteral("1.5"));
        f.panel.setChecked(Control::AlwaysVisible, true);

        f.agent.load(QStringLiteral("PEEDY"), QStringLiteral("PEEDY.acs"));
        f.shared.Character = &f.agent.item(QStringLiteral("PEEDY"));
        f.shared.Settings.AgentBaseHeight = 128;
        f.shared.Settings.AgentBaseWidth = 128;
        m_loaded = int(f.traceLines().size());
    }
    void addCharacter(const char* fileName, const QByteArray& text)
    {
        f.folder.write(QStringLiteral("windows/MSAgent/Chars/") + QString::fromLatin1(fileName),
                       text);
    }
    // fills the list without running the handler for the entry it selects
    void fill()
    {
        // Saves and restores the flag, so a test that set SettingsLoading itself still has it set
        // after filling.
        const bool loading = f.shared.SettingsLoading;
        f.shared.SettingsLoading = true;
        FillCharacterList(f.shared, f.services);
        f.shared.SettingsLoading = loading;
    }
    QStringList entries() const { return f.panel.listItems(Control::CharacterList); }
    int selected() const { return f.panel.listIndex(Control::CharacterList); }
    // Runs the click handler just as choosing the entry would. An id not in the list fails the
    // test and returns before anything is selected.
    void pick(const QString& id)
    {
        const int index = int(entries().indexOf(id));
        ASSERT_GE(index, 0) << id.toStdString();
        f.panel.setListIndex(Control::CharacterList, index);
        Combo1_Click(f.shared, f.services);
    }
    void tick(Control control, bool checked) { f.panel.setChecked(control, checked); }
    // the character's operations since the fixture loaded Peedy
    QStringList operations() const { return f.traceLines().mid(m_loaded); }

    DjFixture f;

private:
    int m_loaded = 0;
};

// The list holds upper-cased ids in sorted order and takes .acs files whatever the case of the
// extension. genie.old.acs lists as GENIE and readme.txt is left out. AgentName "Peedy" selects
// PEEDY at index 2 despite the case difference.
TEST_F(CharacterListTest, ListsTheCharacterIdsAndSelectsTheLoadedOne)
{
    addCharacter("genie.old.acs", characterFile("Genie", 64, 64, {"Greet"}));
    f.folder.write(QStringLiteral("windows/MSAgent/Chars/readme.txt"), "not a character\n");
    f.shared.Settings.AgentName = QStringLiteral("Peedy");
    f.shared.SettingsLoading = true;
    fill();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("GENIE"), QStringLiteral("MERLIN"),
                                      QStringLiteral("PEEDY"), QStringLiteral("ROBBY")}));
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(operations().isEmpty()) << "the selection runs nothing while settings load";
}

// A name with no matching entry fills the list but selects nothing and keeps the current
// character. A Windows folder that doesn't exist gives an empty list.
TEST_F(CharacterListTest, AnUnknownNameOrAnEmptyFolderSelectsNothing)
{
    f.shared.Settings.AgentName = QStringLiteral("GENIE");
    fill();
    EXPECT_EQ(entries().size(), 3);
    EXPECT_EQ(selected(), -1);
    EXPECT_TRUE(operations().isEmpty());
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("PEEDY")));

    f.shared.WindowsFolder = f.folder.filePath(QStringLiteral("nowhere")) + u'\\';
    fill();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(selected(), -1);
}

// "Deutsch (407)" makes the new character load with LanguageID 1031, which is 0x407.
TEST_F(CharacterListTest, PickingACharacterReplacesItAndPlacesItWhereTheOldOneStood)
{
    f.shared.Character->setLeft(300);
    f.shared.Character->setTop(200);
    f.shared.Settings.Language = QStringLiteral("Deutsch (407)");
    fill();
    const int before = int(operations().size());
    pick(QStringLiteral("MERLIN"));

    // Merlin's 100 x 120 base by 1.5 is sized height first to 150 x 180. It is then moved x before
    // y, first to the centre at (1024 − 150) / 2 = 437 and (740 − 180) / 2 = 280, then to the old
    // place 300, 200.
    EXPECT_EQ(operations().mid(before),
              (QStringList{
                  // the new character is loaded before the old one is put away
                  QStringLiteral("Load\tMERLIN"),
                  // in the language chosen for the old one
                  QStringLiteral("LanguageID\t1031"),
                  QStringLiteral("Hide\t1"),
                  QStringLiteral("Unload\tPEEDY"),
                  QStringLiteral("Size\t100 180"),
                  QStringLiteral("Size\t150 180"),
                  QStringLiteral("Move\t437 0"),
                  QStringLiteral("Move\t437 280"),
                  QStringLiteral("Move\t300 280"),
                  QStringLiteral("Move\t300 200"),
                  QStringLiteral("Show\t1"),
                  QStringLiteral("Speak\t\\Chr=Normal\\"),
              }));
    // The new name is held in the settings, but the stored "Agent" value is not written; Left and
    // Top are stored. The comments are reloaded and their count reaches the panel.
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("MERLIN"));
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("MERLIN")));
    EXPECT_EQ(f.shared.Settings.AgentBaseHeight, 120);
    EXPECT_EQ(f.shared.Settings.AgentBaseWidth, 100);
    EXPECT_EQ(f.readSetting(QStringLiteral("Left")), QStringLiteral("300"));
    EXPECT_EQ(f.readSetting(QStringLiteral("Top")), QStringLiteral("200"));
    EXPECT_EQ(f.readSetting(QStringLiteral("Agent")), QStringLiteral("Not Found"));
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 2);
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("2"));
}

// With no stored place, ROBBY's 90 x 60 base by 1.5 gives 135 x 90, centred at (1024 − 135) / 2 =
// 444 and (740 − 90) / 2 = 325.
TEST_F(CharacterListTest, WithoutAStoredPlaceTheNewCharacterIsCentred)
{
    f.shared.Character->setLeft(0); // a place at the edge is never stored
    fill();
    pick(QStringLiteral("ROBBY"));
    EXPECT_EQ(f.shared.Character->left(), (1024 - 135) / 2);
    EXPECT_EQ(f.shared.Character->top(), (740 - 90) / 2);
    EXPECT_EQ(f.readSetting(QStringLiteral("Left")), QStringLiteral("Not Found"));
}

// With Invisible ticked and AlwaysVisible unticked, the new character is sized to 0 x 0, shown for
// the tag, sized to 0 again and hidden. At least 2000 ms pass on the test clock during the pick.
TEST_F(CharacterListTest, AnInvisibleCharacterStaysAtNothingAfterTwoSeconds)
{
    tick(Control::Invisible, true);
    tick(Control::AlwaysVisible, false);
    fill();
    const int before = int(operations().size());
    const qint64 start = f.clock.steadyMilliseconds();
    pick(QStringLiteral("MERLIN"));
    const QStringList done = operations().mid(before);
    const qsizetype spoken = done.indexOf(QStringLiteral("Speak\t\\Chr=Normal\\"));
    // Three operations must come before the tag, so that mid(spoken − 3) starts at the first Size.
    ASSERT_GE(spoken, 3);
    EXPECT_EQ(done.mid(spoken - 3),
              (QStringList{QStringLiteral("Size\t0 180"), QStringLiteral("Size\t0 0"),
                           QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\"),
                           QStringLiteral("Size\t0 0"), QStringLiteral("Size\t0 0"),
                           QStringLiteral("Hide\t1")}));
    EXPECT_GE(f.clock.steadyMilliseconds() - start, 2000);
}

TEST_F(CharacterListTest, ALoadedCharacterIsHiddenUnlessAlwaysVisible)
{
    tick(Control::AlwaysVisible, false);
    fill();
    pick(QStringLiteral("MERLIN"));
    EXPECT_EQ(operations().last(), QStringLiteral("Hide\t1"));
}

// With UseTriggers unticked, a pick leaves the preset count of 7 alone. Once it is ticked, the
// next pick reads triggers.txt again, and its one entry below the header sets the count to 1.
TEST_F(CharacterListTest, TriggersAreReloadedOnlyWhenInUse)
{
    f.folder.write(QStringLiteral("triggers.txt"),
                   "Mixtalk triggers by Quennick for Corvid Softworks\nKeep these five header "
                   "lines.\nOne trigger per line.\nMatch, animation, words.\nNo blank lines.\n"
                   "\"love\" \"Greet\" \"A love song.\"\n");
    f.shared.Triggers.TriggerCount = 7;
    fill();
    pick(QStringLiteral("MERLIN"));
    EXPECT_EQ(f.shared.Triggers.TriggerCount, 7);

    tick(Control::UseTriggers, true);
    pick(QStringLiteral("ROBBY"));
    EXPECT_EQ(f.shared.Triggers.TriggerCount, 1);
    EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
}

// BROKEN is listed but fails to load, so the click throws RuntimeError before any traced
// operation. The old character, its name and the list selection on PEEDY all remain.
TEST_F(CharacterListTest, AFailedLoadKeepsTheOldCharacter)
{
    addCharacter("Broken.acs", "name=Broken\nthis is no character\n");
    f.shared.Character->setLeft(300);
    f.shared.Character->setTop(200);
    fill();
    const int before = int(operations().size());
    const QString broken = QStringLiteral("BROKEN");
    f.panel.setListIndex(Control::CharacterList, int(entries().indexOf(broken)));
    EXPECT_THROW(Combo1_Click(f.shared, f.services), RuntimeError);

    EXPECT_TRUE(operations().mid(before).isEmpty()) << "not hidden, not unloaded, not moved";
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("PEEDY"));
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("PEEDY")));
    EXPECT_EQ(entries().at(selected()), QStringLiteral("PEEDY"));

    // a file gone since the list was filled fails the same way
    ASSERT_TRUE(
        QFile::remove(f.folder.filePath(QStringLiteral("windows/MSAgent/Chars/Merlin.acs"))));
    f.panel.setListIndex(Control::CharacterList, int(entries().indexOf(QStringLiteral("MERLIN"))));
    EXPECT_THROW(Combo1_Click(f.shared, f.services), RuntimeError);
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("PEEDY")));
    EXPECT_EQ(entries().at(selected()), QStringLiteral("PEEDY"));

    // and the old character keeps working for the next pick
    pick(QStringLiteral("ROBBY"));
    // After two failed loads, a normal pick still replaces PEEDY.
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("ROBBY"));
}

// Both comments load for ROBBY, whose animations are lower case, so animation names match
// regardless of case. MERLIN has Greet but no Wave, so switching to it throws, and the description
// names the animation and the character.
TEST_F(CharacterListTest, ACommentTheNewCharacterCannotPlayStopsHalfway)
{
    f.folder.write(QStringLiteral("comments.txt"),
                   CommentsHeader + "\"Greet\" \"Hello.\"\n\"Wave\" \"Bye.\"\n");
    fill();
    pick(QStringLiteral("ROBBY"));
    ASSERT_EQ(f.shared.Comments.CommentCount, 2);
    const int before = int(operations().size());
    try {
        pick(QStringLiteral("MERLIN"));
        FAIL() << "Merlin has no Wave";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("\r\nAnimation 'Wave' is not supported by the MS Agent MERLIN"));
    }
    // loaded, but not yet sized or shown
    EXPECT_EQ(operations().mid(before),
              (QStringList{QStringLiteral("Load\tMERLIN"), QStringLiteral("LanguageID\t1033"),
                           QStringLiteral("Hide\t1"), QStringLiteral("Unload\tROBBY")}));
    // The name and the current character already point at MERLIN, so the switch is committed
    // before the comments' animations are checked.
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("MERLIN"));
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("MERLIN")));
}

// Filling without the loading flag runs the click handler for the selected PEEDY. Since it is the
// loaded character, it is hidden and shown again, but it is neither loaded nor unloaded.
TEST_F(CharacterListTest, PickingTheLoadedCharacterAgainKeepsItLoaded)
{
    FillCharacterList(f.shared, f.services); // selects PEEDY and runs the handler for it
    const QStringList done = operations();
    EXPECT_FALSE(done.contains(QStringLiteral("Unload\tPEEDY")));
    EXPECT_TRUE(done.filter(QStringLiteral("Load")).isEmpty());
    EXPECT_EQ(done.first(), QStringLiteral("Hide\t1"));
    EXPECT_EQ(done.mid(done.size() - 2),
              (QStringList{QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\")}));
    EXPECT_EQ(f.shared.Character, &f.agent.item(QStringLiteral("PEEDY")));
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);

    // the kept character is scaled already: picking it again must not scale it twice
    const qint16 width = f.shared.Character->width();
    // A second fill must leave the base width at 128 and the width as it was, so the already
    // scaled size is not multiplied by 1.5 again.
    FillCharacterList(f.shared, f.services);
    EXPECT_EQ(f.shared.Settings.AgentBaseWidth, 128);
    EXPECT_EQ(f.shared.Character->width(), width);
}

// With SettingsLoading set after filling, the click handler adds no operation and keeps the name.
TEST_F(CharacterListTest, NothingHappensWhileSettingsLoad)
{
    fill();
    const int before = int(operations().size());
    f.shared.SettingsLoading = true;
    pick(QStringLiteral("MERLIN"));
    EXPECT_EQ(operations().size(), before);
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("PEEDY"));
}

} // namespace
