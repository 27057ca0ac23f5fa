// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ResetDefaults.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using LibraryFiles::file;

QByteArray characterFile(const char* name, int width, int height,
                         std::initializer_list<const char*> animations)
{
    QByteArray text = QByteArray("name=") + name + "\nwidth=" + QByteArray::number(width) +
                      "\nheight=" + QByteArray::number(height) + '\n';
    for (const char* animation : animations)
        text += QByteArray("animation=") + animation + '\n';
    return text;
}

// Merlin is loaded and every setting differs from its default.
class ResetDefaultsTest : public ::testing::Test
{
protected:
    ResetDefaultsTest()
    {
        f.shared.WindowsFolder = f.windows.windowsDirectory() + u'\\';
        LibraryFiles::useProgramFolder(f);
        addCharacter("Peedy.acs", characterFile("Peedy", 128, 128, {"Greet", "Wave"}));
        addCharacter("Merlin.acs", characterFile("Merlin", 100, 120, {"Greet", "Read"}));
        writeComments({QStringLiteral("\"Greet\" \"Hello #VIP!\""),
                       QStringLiteral("\"Wave\" \"Bye #VIP!\"")});

        DjSettings& s = f.shared.Settings;
        s.AgentName = QStringLiteral("MERLIN");
        f.agent.load(s.AgentName, QStringLiteral("MERLIN.ACS"));
        f.shared.Character = &f.agent.item(s.AgentName);
        f.shared.Character->setLeft(10);
        f.shared.Character->setTop(20);
        s.AgentBaseHeight = 120;
        s.AgentBaseWidth = 100;
        s.VipName = QStringLiteral("Ann");
        s.DjName = QStringLiteral("Merlin the Wise");
        s.StationName = QStringLiteral("Radio Avalon");
        s.Language = QStringLiteral("Spanish (C0A)");
        s.AgentScale = QStringLiteral("3");
        s.ChancePercent = 40;
        s.RandomOrSequential = QStringLiteral("Sequential");
        for (const auto& [control, text] : {std::pair{"Text1", "Ann"},
                                            {"Text3", "Merlin the Wise"},
                                            {"Text4", "Radio Avalon"},
                                            {"Label17", "3"},
                                            {"Label12", "4"},
                                            {"Label19", "40"},
                                            {"Label22", "7"}})
            f.panel.setText(QString::fromLatin1(control), QString::fromLatin1(text));
        f.panel.setValue(QStringLiteral("VScroll1"), 5);
        f.panel.setValue(QStringLiteral("VScroll2"), 60);
        f.panel.setValue(QStringLiteral("VScroll3"), 2);
        for (const auto& [box, ticked] : {std::pair{"Check1", false},
                                          {"Check2", false},
                                          {"Check3", true},
                                          {"Check4", true},
                                          {"Check5", false},
                                          {"Check6", true},
                                          {"Check7", true},
                                          {"Check8", true},
                                          {"Option2", true},
                                          {"Option4", true}})
            f.panel.setChecked(QString::fromLatin1(box), ticked);
        f.panel.setEnabled(QStringLiteral("Check5"), false);
        f.writeSetting(QStringLiteral("WaveVolUp"), QStringLiteral("0"));
        f.writeSetting(QStringLiteral("History"), QStringLiteral("7"));

        f.shared.Triggers.TriggerCount = 7;
        f.shared.Triggers.TriggersLoaded = true;
        f.shared.Triggers.TriggerMatch[1] = QStringLiteral("love");
        m_setUp = int(f.traceLines().size());
    }

    void addCharacter(const char* fileName, const QByteArray& text)
    {
        f.folder.write(QStringLiteral("windows/MSAgent/Chars/") + QString::fromLatin1(fileName),
                       text);
    }
    void writeComments(const QStringList& entries)
    {
        f.folder.write(QStringLiteral("program/comments.txt"), file(entries));
    }
    QString reset() { return ResetToDefaults(f.shared, f.services); }
    // the character's operations since the set-up
    QStringList operations() const { return f.traceLines().mid(m_setUp); }
    bool enabled(const char* control) const
    {
        return f.panel.isEnabled(QString::fromLatin1(control));
    }
    bool ticked(const char* control) const
    {
        return f.panel.isChecked(QString::fromLatin1(control));
    }

    DjFixture f;

private:
    int m_setUp = 0;
};

TEST_F(ResetDefaultsTest, ReplacesTheCharacterByPeedyInOrderAndSavesOnce)
{
    EXPECT_EQ(reset(), QString());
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
    EXPECT_FALSE(f.shared.SettingsLoading);
    EXPECT_EQ(f.shared.Settings.AgentBaseHeight, 128);
    EXPECT_EQ(f.panel.listItems(QStringLiteral("Combo1")),
              (QStringList{QStringLiteral("MERLIN"), QStringLiteral("PEEDY")}));
    EXPECT_EQ(f.panel.listIndex(QStringLiteral("Combo1")), 1);
    const QStringList languages = f.panel.listItems(QStringLiteral("Combo2"));
    ASSERT_GE(f.panel.listIndex(QStringLiteral("Combo2")), 0);
    EXPECT_EQ(languages.at(f.panel.listIndex(QStringLiteral("Combo2"))),
              QStringLiteral("English (409)"));
}

TEST_F(ResetDefaultsTest, WritesTheDefaultsAndKeepsTheTalkingRules)
{
    reset();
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

    EXPECT_EQ(f.panel.text(QStringLiteral("Text1")), QStringLiteral("You"));
    EXPECT_EQ(f.panel.text(QStringLiteral("Text3")), QStringLiteral("Peedy the Parrot"));
    EXPECT_EQ(f.panel.text(QStringLiteral("Text4")), QStringLiteral("Zazode Zoze Z.E."));
    EXPECT_EQ(f.panel.text(QStringLiteral("Label17")), QStringLiteral("1.5"));
    EXPECT_EQ(f.panel.value(QStringLiteral("VScroll1")), 8);
    EXPECT_EQ(f.panel.value(QStringLiteral("VScroll2")), 60) << "the chance slider stays";
    EXPECT_EQ(f.panel.value(QStringLiteral("VScroll3")), 2) << "the must-talk slider stays";
    EXPECT_FALSE(ticked("Check1"));
    EXPECT_TRUE(ticked("Option1"));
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
    for (const char* box : {"Check2", "Check5"})
        EXPECT_TRUE(ticked(box)) << box;
    for (const char* box : {"Check3", "Check4", "Check6", "Check7", "Check8"})
        EXPECT_FALSE(ticked(box)) << box;
    // "always talks" disables the chance and must-talk controls
    for (const char* control : {"Check1", "Label19", "VScroll2", "Label20", "VScroll3", "Label12"})
        EXPECT_FALSE(enabled(control)) << control;
    // "DJ Invisible" is off, so "always visible" can be changed again
    EXPECT_TRUE(enabled("Check5"));
    // triggers are off: their controls are disabled and the tester tests comments
    for (const char* control : {"reloadtriggers_menu", "Label22", "Label23", "Option4"})
        EXPECT_FALSE(enabled(control)) << control;
    EXPECT_TRUE(ticked("Option3"));
    EXPECT_FALSE(ticked("Option4"));
}

TEST_F(ResetDefaultsTest, ACommentPeedyCannotPlayIsReportedAndTheRestStillHappens)
{
    writeComments({QStringLiteral("\"Greet\" \"Hello.\""), QStringLiteral("\"Read\" \"Hmm.\"")});
    f.shared.Comments.CommentCount = 1;
    f.shared.Comments.CommentsLoaded = true;
    f.shared.Comments.CommentText[1] = QStringLiteral("kept");

    const QString message = reset();
    EXPECT_TRUE(message.contains(QStringLiteral("comments.txt"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("(line 7)"))) << message.toStdString();
    EXPECT_EQ(f.shared.Comments.CommentCount, 1);
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("kept"));
    EXPECT_FALSE(f.shared.SettingsLoading);
    EXPECT_EQ(f.readSetting(QStringLiteral("Agent")), QStringLiteral("Peedy"));
    EXPECT_EQ(operations().mid(operations().size() - 2),
              (QStringList{QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\")}));
}

TEST_F(ResetDefaultsTest, WithoutPeedyTheCharacterLoadedBeforeStays)
{
    QFile::remove(f.folder.filePath(QStringLiteral("windows/MSAgent/Chars/Peedy.acs")));
    const QString message = reset();
    EXPECT_TRUE(message.contains(QStringLiteral("Peedy"))) << message.toStdString();
    ASSERT_NE(f.shared.Character, nullptr);
    EXPECT_EQ(f.shared.Settings.AgentName, QStringLiteral("MERLIN"));
    EXPECT_EQ(f.shared.Character->width(), 150) << "Merlin at 1.5 times its size";
    EXPECT_EQ(f.panel.listIndex(QStringLiteral("Combo1")), 0);
    EXPECT_EQ(f.readSetting(QStringLiteral("Agent")), QStringLiteral("MERLIN"));
    EXPECT_EQ(f.readSetting(QStringLiteral("VIP")), QStringLiteral("You"));
}

} // namespace
