// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/LanguageList.h"
#include "settings/LanguageTable.h"
#include "support/DjFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* code;
    const char* expected;
};

// Each row pairs a three-character code with the entry the list shows for it. Two tests loop over
// this table, so a new row also needs its AGT file in the source data folder, or the shipping test
// fails.
const NameCase Table[] = {
    {"401", "Arabic (401)"},
    {"42D", "Basque (42D)"},
    {"41A", "Croation (41A)"},
    {"405", "Czech (405)"},
    {"406", "Danish (406)"},
    {"413", "Dutch (413)"},
    {"40B", "Finnish (40B)"},
    {"40C", "French (40C)"},
    {"407", "German (407)"},
    {"408", "Greek (408)"},
    {"40D", "Hebrew (40D)"},
    {"40E", "Hungarian (40E)"},
    {"410", "Italian (410)"},
    {"411", "Japanese (411)"},
    {"412", "Korean (412)"},
    {"414", "Norwegian (414)"},
    {"415", "Polish (415)"},
    {"816", "Portuguese (816)"},
    {"416", "Brazilian Portuguese (416)"},
    {"418", "Romanian (418)"},
    {"419", "Russian (419)"},
    {"804", "Simp Chinese (804)"},
    {"41B", "Slovakian (41B)"},
    {"424", "Slovenian (424)"},
    {"C0A", "Spanish (C0A)"},
    {"41D", "Swedish (41D)"},
    {"41E", "Thai (41E)"},
    {"404", "Trad Chinese (404)"},
    {"41F", "Turkish (41F)"},
    {"409", "English (409)"},
};

TEST(LanguageNameForTest, EveryCodeOfTheTableGivesItsName)
{
    // The code is streamed after a failure so the failing row can be identified.
    for (const NameCase& row : Table)
        EXPECT_EQ(LanguageNameFor(QString::fromLatin1(row.code)), QString::fromLatin1(row.expected))
            << row.code;
}

// espeak-ng speaks every language of the table, so each has its language file
TEST(LanguageNameForTest, EveryLanguageOfTheTableIsShipped)
{
    for (const NameCase& row : Table) {
        // Pads the code to four characters to form the file name, e.g. "401" becomes "0401" and so
        // "AGT0401.DLL".
        const QString code = QString::fromLatin1(row.code).rightJustified(4, u'0');
        EXPECT_TRUE(QFile::exists(QStringLiteral(MIXTALK_SOURCE_DATA_DIR) +
                                  QStringLiteral("/windows/MSAgent/Intl/AGT") + code +
                                  QStringLiteral(".DLL")))
            << row.expected;
    }
}

TEST(LanguageNameForTest, LooksUpWithoutCaseAndShowsTheCodeAsGiven)
{
    // Lowercase codes still find their name, but the entry shows the code exactly as it was
    // passed. A code that is four characters long, padded, empty or missing from the table keeps
    // the parentheses with an empty name in front.
    const NameCase cases[] = {
        {"c0a", "Spanish (c0a)"},
        {"41f", "Turkish (41f)"},
        // not three characters, or not a code of the table: an empty name
        {"0409", " (0409)"},
        {"436", " (436)"},
        {" 409", " ( 409)"},
        {"", " ()"},
    };
    for (const NameCase& row : cases)
        EXPECT_EQ(LanguageNameFor(QString::fromLatin1(row.code)), QString::fromLatin1(row.expected))
            << '"' << row.code << '"';
}

class LanguageListTest : public ::testing::Test
{
protected:
    LanguageListTest()
    {
        // The trailing backslash lets the list code append the Intl subpath directly; the
        // missing-folder test builds its path the same way.
        f.shared.WindowsFolder = f.windows.windowsDirectory() + u'\\';
        f.agent.load(QStringLiteral("PEEDY"), QStringLiteral("PEEDY.ACS"));
        // Character points into the fixture's agent collection, so it is only valid while f lives.
        f.shared.Character = &f.agent.item(QStringLiteral("PEEDY"));
    }
    void addLanguageFile(const char* name)
    {
        // Only the file name matters to the list; the contents are just enough to create the file.
        f.folder.write(QStringLiteral("windows/MSAgent/Intl/") + QString::fromLatin1(name),
                       "voice=test\n");
    }
    QStringList entries() const { return f.panel.listItems(Control::LanguageList); }
    int selected() const { return f.panel.listIndex(Control::LanguageList); }
    // Sets the index first and then calls the click handler, as a user's click would, so the
    // handler reads the new index.
    void select(int index)
    {
        f.panel.setListIndex(Control::LanguageList, index);
        Combo2_Click(f.shared, f.shared, f.services);
    }
    // Drops the first trace line, so the tests compare only the operations that follow it.
    QStringList operationsSinceLoad() const { return f.traceLines().mid(1); }

    DjFixture f;
};

// Entries are ordered by code (409, 436, 816, C0A) rather than by display text, since " (436)"
// sorts after "English". The .TXT file is ignored and "agt0c0a.dll" is shown as "C0A".
TEST_F(LanguageListTest, ListsEveryLanguageFileAlphabeticallyAndSelectsTheSetting)
{
    for (const char* name : {"agt0c0a.dll", "AGT0816.DLL", "Agt0436.Dll", "AGT0407.TXT"})
        addLanguageFile(name);
    // The padded setting still matches "Spanish (C0A)", and the trimmed form is written back.
    // Index 3 is selected and the trace gets LanguageID 3082, which is 0xC0A (12·256+10).
    f.shared.Settings.Language = QStringLiteral("  Spanish (C0A) ");
    FillLanguageList(f.shared, f.shared, f.services);

    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("English (409)"), QStringLiteral(" (436)"),
                           QStringLiteral("Portuguese (816)"), QStringLiteral("Spanish (C0A)")}));
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(operationsSinceLoad(), QStringList{QStringLiteral("LanguageID\t3082")});
    EXPECT_EQ(f.shared.Settings.Language, QStringLiteral("Spanish (C0A)"));
}

TEST_F(LanguageListTest, SelectingWhileSettingsLoadChangesNothing)
{
    addLanguageFile("AGT0C0A.DLL");
    f.shared.Settings.Language = QStringLiteral("Spanish (C0A)");
    // While settings load, the matching entry (index 1, after English) is still selected, but no
    // language is sent to the character.
    f.shared.SettingsLoading = true;
    FillLanguageList(f.shared, f.shared, f.services);
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(operationsSinceLoad().isEmpty());
}

// With no match, nothing is selected, nothing is traced and the stored setting is left as it was.
TEST_F(LanguageListTest, AnUnknownSettingLeavesNoSelection)
{
    f.shared.Settings.Language = QStringLiteral("Klingon (999)");
    FillLanguageList(f.shared, f.shared, f.services);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("English (409)")});
    EXPECT_EQ(selected(), -1);
    EXPECT_TRUE(operationsSinceLoad().isEmpty());
    EXPECT_EQ(f.shared.Settings.Language, QStringLiteral("Klingon (999)"));
}

TEST_F(LanguageListTest, AnEmptyOrMissingFolderLeavesTheListEmpty)
{
    // Removing the fixture's only language file covers the empty folder; the second fill covers a
    // folder that does not exist.
    ASSERT_TRUE(
        QFile::remove(f.folder.filePath(QStringLiteral("windows/MSAgent/Intl/AGT0409.DLL"))));
    FillLanguageList(f.shared, f.shared, f.services);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(selected(), -1);

    f.shared.WindowsFolder = f.folder.filePath(QStringLiteral("nowhere")) + u'\\';
    FillLanguageList(f.shared, f.shared, f.services);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(operationsSinceLoad().isEmpty());
}

// A second fill must clear the earlier entries rather than add to them, or English would appear
// twice.
TEST_F(LanguageListTest, RefillingReplacesTheEntries)
{
    FillLanguageList(f.shared, f.shared, f.services);
    addLanguageFile("AGT0C0A.DLL");
    FillLanguageList(f.shared, f.shared, f.services);
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("English (409)"), QStringLiteral("Spanish (C0A)")}));
}

// AG.DLL and AGT.DLL are too short and are left out. AGT0.0C0A.DLL also lists as " ()", so the
// code is not read past the first dot. Both empty codes sort before 409, which puts English at
// index 2.
TEST_F(LanguageListTest, NamesTooShortForACodeAreLeftOut)
{
    for (const char* name : {"AG.DLL", "AGT.DLL", "AGT0.DLL", "AGT0.0C0A.DLL"})
        addLanguageFile(name);
    f.shared.Settings.Language = QStringLiteral("English (409)");
    FillLanguageList(f.shared, f.shared, f.services);
    // "AGT0" is long enough: it is listed with an empty code
    EXPECT_EQ(entries(), (QStringList{QStringLiteral(" ()"), QStringLiteral(" ()"),
                                      QStringLiteral("English (409)")}));
    EXPECT_EQ(selected(), 2);
}

struct ChoiceCase
{
    const char* file;
    const char* entry;
    quint32 languageId;
};

TEST_F(LanguageListTest, ChoosingAnEntryGivesTheCharacterItsLanguageOnly)
{
    // Each LanguageID is the hex code read as a number, e.g. 0x409 = 1033, 0x816 = 2070, 0x436 =
    // 1078. It holds even for 436, which has no name.
    const ChoiceCase cases[] = {
        {"AGT0409.DLL", "English (409)", 1033},
        {"AGT0C0A.DLL", "Spanish (C0A)", 3082},
        {"AGT0816.DLL", "Portuguese (816)", 2070},
        {"AGT0436.DLL", " (436)", 1078},
    };
    for (const ChoiceCase& row : cases)
        addLanguageFile(row.file);
    f.shared.Settings.Language.clear();
    FillLanguageList(f.shared, f.shared, f.services);
    const QStringList listed = entries();
    QStringList expectedTrace;
    for (const ChoiceCase& row : cases) {
        const QString entry = QString::fromLatin1(row.entry);
        // The index is looked up in the filled list because the list's order differs from the
        // order of these cases.
        select(int(listed.indexOf(entry)));
        EXPECT_EQ(f.shared.Settings.Language, entry);
        expectedTrace.append(QStringLiteral("LanguageID\t%1").arg(row.languageId));
    }
    // not reloaded, not shown, silent
    EXPECT_EQ(operationsSinceLoad(), expectedTrace);
    // The choice changes only the in-memory setting; nothing is written to the stored settings.
    EXPECT_EQ(f.readSetting(QStringLiteral("Language")), QStringLiteral("Not Found"));
}

TEST_F(LanguageListTest, ClickingWithoutASelectionDoesNothing)
{
    f.shared.Settings.Language = QStringLiteral("Spanish (C0A)");
    FillLanguageList(f.shared, f.shared, f.services);
    // An index of -1 stands for no selection; the click must leave both the setting and the trace
    // untouched.
    select(-1);
    EXPECT_EQ(f.shared.Settings.Language, QStringLiteral("Spanish (C0A)"));
    EXPECT_TRUE(operationsSinceLoad().isEmpty());
}

} // namespace
