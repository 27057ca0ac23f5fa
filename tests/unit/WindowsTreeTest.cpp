// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windir/WindowsTree.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

namespace {

// The fixture builds a real folder under the temporary folder and roots the tree there, so every
// case goes through actual directory lookups.
class WindowsTreeTest : public ::testing::Test
{
protected:
    WindowsTreeTest()
    {
        // The names differ from the queried spellings only in case, including umlaut and Greek
        // letters. The Twins folder holds four names that fold to the same text.
        for (const char* name :
             {"MSAgent/Chars/Peedy.acs", "MSAgent/Intl/AGT0409.DLL", "MSAgent/Intl/agt0c0a.dll",
              "MSAgent/Intl/Agt0407.Dll", "LHsp/TV/tv_enua.dll", "Names/Ölfass.acs",
              "Names/Ερμής.acs", "Twins/readme.txt", "Twins/ReadMe.txt", "Twins/README.TXT",
              "Twins/Readme.txt"})
            folder.write(QStringLiteral("windows/") + QString::fromUtf8(name), "x\n");
    }

    // root() is the on-disk spelling that resolved paths are expected to start with.
    QString root() const { return folder.filePath(QStringLiteral("windows")); }

    TempFolder folder;
    // Declared after folder, so the temporary folder exists before the tree takes its path.
    WindowsTree tree{folder.filePath(QStringLiteral("windows"))};
};

TEST_F(WindowsTreeTest, PathFormsAreResolvedAsTheWindowsFileSystemWould)
{
    struct Case
    {
        const char* path;     // appended to the windows folder
        bool isFile;          // fileExists
        // Null means resolve must return an empty string.
        const char* resolved; // appended to the windows folder; null: not found
    };
    // The cases show how paths are treated. Runs of slashes or backslashes collapse. Each
    // component matches its real name without regard to case, including final Greek sigma. "." and
    // ".." stay in the result but are checked against real folders, so "Missing\\.." fails.
    // Folders resolve yet are no files. A trailing separator is dropped. Nothing resolves below a
    // file.
    const Case cases[] = {
        {"\\\\MSAgent\\Chars\\Peedy.acs", true, "/MSAgent/Chars/Peedy.acs"},
        {"/MSAgent/Chars/Peedy.acs", true, "/MSAgent/Chars/Peedy.acs"},
        {"//MSAgent///Chars\\/Peedy.acs", true, "/MSAgent/Chars/Peedy.acs"},
        {"\\msagent\\CHARS\\PEEDY.ACS", true, "/MSAgent/Chars/Peedy.acs"},
        {"\\\\MSAgent\\Intl\\Agt0409.dll", true, "/MSAgent/Intl/AGT0409.DLL"},
        {"\\MSAgent\\Intl\\AGT0C0A.DLL", true, "/MSAgent/Intl/agt0c0a.dll"},
        {"\\\\LHsp\\TV\\tv_enua.dll", true, "/LHsp/TV/tv_enua.dll"},
        {"\\Names\\ÖLFASS.ACS", true, "/Names/Ölfass.acs"},
        {"\\Names\\ΕΡΜΉΣ.acs", true, "/Names/Ερμής.acs"},
        {"\\MSAgent\\Chars\\.\\Peedy.acs", true, "/MSAgent/Chars/./Peedy.acs"},
        {"\\MSAgent\\Chars\\..\\Chars\\peedy.acs", true, "/MSAgent/Chars/../Chars/Peedy.acs"},
        {"\\MSAgent\\Chars", false, "/MSAgent/Chars"},
        {"\\msagent\\chars\\", false, "/MSAgent/Chars"},
        {"\\MSAgent\\Chars\\Merlin.acs", false, nullptr},
        {"\\MSAgent\\Chars\\Peedy", false, nullptr},
        {"\\MSAgent\\Chars\\Peedy.acs.bak", false, nullptr},
        {"\\Missing\\..\\MSAgent\\Chars\\Peedy.acs", false, nullptr},
        {"\\LHsp\\TV\\tv_enua.dll\\tv_enua.dll", false, nullptr},
        {"\\MSAgent\\Chars\\Peedy.acs\\..", false, nullptr},
    };
    for (const Case& c : cases) {
        // Every case path starts with a separator, so it is joined directly to the tree's own
        // directory string.
        const QString path = tree.windowsDirectory() + QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tree.fileExists(path), c.isFile);
        // A null resolved entry maps to QString(), which is what a failed resolve returns.
        EXPECT_EQ(tree.resolve(path),
                  c.resolved ? root() + QString::fromUtf8(c.resolved) : QString());
    }
}

TEST_F(WindowsTreeTest, TheWindowsFolderItselfMayBeWrittenInAnyCase)
{
    EXPECT_EQ(tree.windowsDirectory(), root());
    // Upper-casing the whole root still finds the file, so the root prefix is compared without
    // regard to case as well.
    EXPECT_TRUE(
        tree.fileExists(root().toUpper() + QStringLiteral("\\\\MSAgent\\Chars\\Peedy.acs")));
    // Trailing separators on the root given to the constructor are stripped.
    EXPECT_EQ(WindowsTree(root() + QStringLiteral("///")).windowsDirectory(), root());
}

TEST_F(WindowsTreeTest, AnExactNameWinsAndFoldedTwinsResolveTheSameWayEveryTime)
{
    const QString twins = root() + QStringLiteral("\\Twins\\");
    // When one name matches exactly, it wins over the folded twins.
    for (const char* name : {"readme.txt", "ReadMe.txt", "README.TXT", "Readme.txt"})
        EXPECT_EQ(tree.resolve(twins + QString::fromUtf8(name)),
                  root() + QStringLiteral("/Twins/") + QString::fromUtf8(name));
    // of several folded matches the first in code order, whatever order the folder lists
    EXPECT_EQ(tree.resolve(twins + QStringLiteral("rEADME.TXT")),
              root() + QStringLiteral("/Twins/README.TXT"));
}

TEST_F(WindowsTreeTest, MalformedPathsFindNothing)
{
    // An empty path, an embedded NUL, and a path of bare separators outside the root all find
    // nothing. A NUL in a listed folder yields an empty list.
    EXPECT_FALSE(tree.fileExists(QString()));
    EXPECT_TRUE(tree.resolve(QString()).isEmpty());
    EXPECT_FALSE(
        tree.fileExists(root() + QStringLiteral("\\MSAgent\\Chars\\Peedy.acs") + QChar(u'\0')));
    EXPECT_FALSE(tree.fileExists(QStringLiteral("\\\\\\")));
    EXPECT_TRUE(tree.list(root() + QChar(u'\0'), QStringLiteral("*")).isEmpty());
}

TEST_F(WindowsTreeTest, ListingsAreAlphabeticalWithoutRegardToCase)
{
    // The extra names test the listing filters. ".hidden.acs" is left out even though the pattern
    // itself would match it, and so are "Peedy.acsx" and "notes.txt". "genie.old.acs" is kept
    // because only the final part must match.
    for (const char* name : {"robby.ACS", "Peedy.acs", "b.acs", "Merlin.acs", "B.acs",
                             "genie.old.acs", "notes.txt", "Peedy.acsx", ".hidden.acs"})
        folder.write(QStringLiteral("windows/MSAgent/Chars/") + QString::fromUtf8(name), "x\n");
    // A folder whose name matches the pattern must not be listed.
    QDir().mkpath(root() + QStringLiteral("/MSAgent/Chars/folder.acs"));

    const QString chars = tree.windowsDirectory() + QStringLiteral("\\msagent\\chars");
    // The ordering ignores case, and in this listing "B.acs" comes before "b.acs".
    EXPECT_EQ(
        tree.list(chars, QStringLiteral("*.ACS")),
        QStringList({"B.acs", "b.acs", "genie.old.acs", "Merlin.acs", "Peedy.acs", "robby.ACS"}));
    EXPECT_EQ(tree.list(chars, QStringLiteral("*.acs")), tree.list(chars, QStringLiteral("*.ACS")));

    // AGT.txt shares the prefix but must not match the .DLL suffix.
    folder.write(QStringLiteral("windows/MSAgent/Intl/AGT.txt"), "x\n");
    EXPECT_EQ(tree.list(root() + QStringLiteral("\\\\MSAgent\\Intl"), QStringLiteral("AGT*.DLL")),
              QStringList({"Agt0407.Dll", "AGT0409.DLL", "agt0c0a.dll"}));
}

TEST_F(WindowsTreeTest, ListingWhatIsNoFolderGivesNothing)
{
    // A missing folder, a path naming a file, and an empty pattern each list nothing.
    EXPECT_TRUE(tree.list(root() + QStringLiteral("\\MSAgent\\Missing"), QStringLiteral("*.acs"))
                    .isEmpty());
    EXPECT_TRUE(tree.list(root() + QStringLiteral("\\LHsp\\TV\\tv_enua.dll"), QStringLiteral("*"))
                    .isEmpty());
    EXPECT_TRUE(tree.list(root() + QStringLiteral("\\MSAgent\\Chars"), QString()).isEmpty());
}

TEST(WindowsPattern, WildcardsMatchAsInAWindowsListing)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*" may match an empty run (".acs") and backtracks ("abcabd.x"). "?" takes exactly one
    // character. Brackets are literal. Case folds beyond ASCII. "*.*" also matches names with no
    // dot. An empty pattern matches nothing.
    const Case cases[] = {
        {"Peedy.acs", "*.ACS", true},
        {"PEEDY.ACS", "*.acs", true},
        {"Peedy.acsx", "*.acs", false},
        {"acs", "*.acs", false},
        {".acs", "*.acs", true},
        {"AGT0409.DLL", "AGT????.DLL", true},
        {"AGT409.DLL", "AGT????.DLL", false},
        {"abcabd.x", "*abd.x", true},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"x[1].acs", "x[1].acs", true},
        {"x1.acs", "x[1].acs", false},
        {"Ölfass.acs", "ÖL*", true},
        {"README", "*.*", true},
        {"AGT0409", "agt*.*", true},
        {"Peedy.acs", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
        EXPECT_EQ(
            WindowsTree::matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)),
            c.matches);
    }
}

TEST(WindowsTreeRoot, MixtalkWindowsNamesTheTree)
{
    ScopedEnvironment windows("MIXTALK_WINDOWS", QByteArray("/srv/mixtalk/windows"));
    // The variable's value comes back unchanged as the default root.
    EXPECT_EQ(WindowsTree::defaultRoot(), QStringLiteral("/srv/mixtalk/windows"));
}

// The tree installed with the program answers the paths the program builds for its checks
// and lists every language file it ships.
TEST(ShippedWindowsTree, HoldsEveryPrerequisiteAndTheLanguageFiles)
{
    // The path is formed by literal concatenation with the build's data-directory macro.
    const WindowsTree tree(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows"));
    // Folder ends in a backslash, so the paths below that start with one produce a doubled
    // separator, which collapses.
    const QString folder = tree.windowsDirectory() + u'\\';
    for (const char* path :
         {"\\MSAgent\\Intl\\Agt0409.dll", "\\LHsp\\TV\\tv_enua.dll", "\\MSAgent\\Chars\\Peedy.acs"})
        EXPECT_TRUE(tree.fileExists(folder + QString::fromUtf8(path))) << path;

    EXPECT_EQ(tree.list(folder + QStringLiteral("msagent\\chars"), QStringLiteral("*.ACS")),
              QStringList({"Bolt.acs", "Miso.acs", "Peedy.acs"}));
    const QStringList languages =
        tree.list(folder + QStringLiteral("msagent\\Intl"), QStringLiteral("*.DLL"));
    // one for each of the thirty languages of the table, in alphabetical order
    EXPECT_EQ(languages.size(), 30);
    // std::is_sorted uses QString's case-sensitive operator<, which is stricter than the listing's
    // case-insensitive order.
    EXPECT_TRUE(std::is_sorted(languages.begin(), languages.end()));
    EXPECT_EQ(languages.first(), QStringLiteral("AGT0401.DLL"));
    EXPECT_EQ(languages.last(), QStringLiteral("AGT0C0A.DLL"));
    for (const QString& name : languages) {
        // Resolving the listed name gives the on-disk spelling, so the file can be opened by
        // QFile.
        QFile file(tree.resolve(folder + QStringLiteral("MSAgent\\Intl\\") + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString text = QString::fromUtf8(file.readAll());
        // mid(3, 4) takes the four characters after "AGT". For example, AGT0409.DLL gives 0409, so
        // the file must hold the line "language=0409".
        EXPECT_TRUE(text.contains(QStringLiteral("\nlanguage=") + name.mid(3, 4) + u'\n'))
            << qPrintable(name);
        EXPECT_TRUE(text.contains(QStringLiteral("\nvoice="))) << qPrintable(name);
    }
}

} // namespace
