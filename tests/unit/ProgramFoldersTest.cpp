// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths/ProgramFolders.h"
#include "library/TextFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test gets a fresh temporary folder whose defaults subfolder holds three files with distinct
// contents, so a check can tell which default ended up where; home is left for each test to create
// or fill before seeding.
class SeedTest : public ::testing::Test
{
protected:
    SeedTest()
    {
        // The file names and contents written here are what the later expectations compare
        // against, so changing one means changing those checks too.
        folder.write(QStringLiteral("defaults/comments.txt"), "default comments\n");
        folder.write(QStringLiteral("defaults/triggers.txt"), "default triggers\n");
        folder.write(QStringLiteral("defaults/mixtalk.htm"), "<p>default help</p>\n");
    }

    // Seeds from defaults into home, a folder that does not exist yet unless the test has written
    // into it first.
    void seed() const
    {
        ProgramFolders::seedProgramFolder(folder.filePath(QStringLiteral("home")),
                                          folder.filePath(QStringLiteral("defaults")));
    }

    TempFolder folder;
};

TEST_F(SeedTest, AnEmptyFolderReceivesEveryDefault)
{
    // A target three levels deep that does not exist yet, so the check covers creation of the
    // missing parent folders as well.
    ProgramFolders::seedProgramFolder(folder.filePath(QStringLiteral("new/nested/home")),
                                      folder.filePath(QStringLiteral("defaults")));
    // Iterating the library's own list keeps this test in step with whatever seededFiles() names,
    // comparing each copy byte for byte with its source.
    for (const QString& name : ProgramFolders::seededFiles())
        EXPECT_EQ(folder.read(QStringLiteral("new/nested/home/") + name),
                  folder.read(QStringLiteral("defaults/") + name))
            << qPrintable(name);
}

TEST_F(SeedTest, TheUsersFilesAreNeverOverwrittenAndOnlyMissingOnesAreFilled)
{
    // The user's own file is present before the first seed and must come through unchanged.
    folder.write(QStringLiteral("home/comments.txt"), "my own comments\n");
    seed();
    EXPECT_EQ(folder.read(QStringLiteral("home/comments.txt")), "my own comments\n");
    EXPECT_EQ(folder.read(QStringLiteral("home/triggers.txt")), "default triggers\n");
    EXPECT_EQ(folder.read(QStringLiteral("home/mixtalk.htm")), "<p>default help</p>\n");

    // the next start finds the user's later edits and an emptied file as they are
    folder.write(QStringLiteral("home/triggers.txt"), "edited triggers\n");
    // An emptied file still counts as present: the expectations show seeding goes by whether a
    // file exists, not by its size or content.
    folder.write(QStringLiteral("home/mixtalk.htm"), "");
    seed();
    EXPECT_EQ(folder.read(QStringLiteral("home/comments.txt")), "my own comments\n");
    EXPECT_EQ(folder.read(QStringLiteral("home/triggers.txt")), "edited triggers\n");
    EXPECT_EQ(folder.read(QStringLiteral("home/mixtalk.htm")), "");
}

TEST_F(SeedTest, AMissingDefaultIsSkipped)
{
    // With one default gone, the other defaults are still copied and the missing one is not
    // created in home.
    QFile::remove(folder.filePath(QStringLiteral("defaults/triggers.txt")));
    seed();
    EXPECT_FALSE(folder.exists(QStringLiteral("home/triggers.txt")));
    EXPECT_EQ(folder.read(QStringLiteral("home/comments.txt")), "default comments\n");

    // With no defaults folder at all, the target folder is still expected to be created, with
    // nothing copied into it.
    ProgramFolders::seedProgramFolder(folder.filePath(QStringLiteral("other")),
                                      folder.filePath(QStringLiteral("no-such-folder")));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("other"))).isDir());
}

TEST_F(SeedTest, ACopyOfAReadOnlyDefaultCanBeEdited)
{
    const QString source = folder.filePath(QStringLiteral("defaults/comments.txt"));
    // The source is made read-only for everyone, yet the copy is expected to be writable by its
    // owner so the user can edit it.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    seed();
    EXPECT_TRUE(QFile::permissions(folder.filePath(QStringLiteral("home/comments.txt"))) &
                QFile::WriteOwner);
}

TEST_F(SeedTest, ADanglingLinkOfTheUserIsNotWrittenThrough)
{
    // Creates home so the link can be made inside it.
    folder.write(QStringLiteral("home/.keep"), "");
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
    // comments.txt becomes a link to a file that does not exist; a copy that followed the link
    // would create elsewhere.txt.
    ASSERT_TRUE(QFile::link(elsewhere, folder.filePath(QStringLiteral("home/comments.txt"))));
    seed();
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST_F(SeedTest, TheUsersFileInAnyLetterCaseGetsNoDefaultBesideIt)
{
    // Each letter-case variant gets its own home, so one variant's file cannot affect the next.
    for (const QString& name : {QStringLiteral("COMMENTS.TXT"), QStringLiteral("Comments.txt"),
                                QStringLiteral("comments.TXT")}) {
        TempFolder home;
        home.write(name, "my own comments\n");
        ProgramFolders::seedProgramFolder(home.path(), folder.filePath(QStringLiteral("defaults")));
        // No lower-case default may be added beside the user's differently cased file, while
        // defaults for other names still arrive.
        EXPECT_FALSE(home.exists(QStringLiteral("comments.txt"))) << qPrintable(name);
        EXPECT_EQ(home.read(name), "my own comments\n");
        EXPECT_EQ(home.read(QStringLiteral("triggers.txt")), "default triggers\n");
        // the loaders find it under that name
        EXPECT_EQ(TextFile::find(home.path(), QStringLiteral("comments.txt")), home.filePath(name));
    }
    // a dangling link in another case is left alone too
    TempFolder home;
    home.write(QStringLiteral(".keep"), "");
    // A dangling link in a different case must block the default for that name and must not be
    // written through to its target.
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone.txt")),
                            home.filePath(QStringLiteral("Triggers.Txt"))));
    ProgramFolders::seedProgramFolder(home.path(), folder.filePath(QStringLiteral("defaults")));
    EXPECT_FALSE(home.exists(QStringLiteral("triggers.txt")));
    EXPECT_FALSE(home.exists(QStringLiteral("gone.txt")));
}

// MIXTALK_HOME is used as given and created; XDG_DATA_HOME is also set so the test can show the
// data folder was not touched.
TEST(ProgramFolder, MixtalkHomeIsUsedAndCreated)
{
    TempFolder folder;
    const QString home = folder.filePath(QStringLiteral("my/home"));
    ScopedEnvironment mixtalkHome("MIXTALK_HOME", home.toUtf8());
    ScopedEnvironment dataHome("XDG_DATA_HOME", folder.filePath(QStringLiteral("xdg")).toUtf8());
    EXPECT_EQ(ProgramFolders::programFolder(), home);
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_FALSE(folder.exists(QStringLiteral("xdg/mixtalk")));
}

TEST(ProgramFolder, WithoutMixtalkHomeTheUsersDataFolderIsUsed)
{
    // Both an unset and an empty MIXTALK_HOME are expected to fall back to the data folder.
    for (const std::optional<QByteArray>& mixtalkHome :
         {std::optional<QByteArray>(), std::optional<QByteArray>("")}) {
        TempFolder folder;
        ScopedEnvironment home("MIXTALK_HOME", mixtalkHome);
        ScopedEnvironment dataHome("XDG_DATA_HOME",
                                   folder.filePath(QStringLiteral("xdg")).toUtf8());
        // The fallback is the mixtalk subfolder of XDG_DATA_HOME, created on the call.
        const QString expected = folder.filePath(QStringLiteral("xdg/mixtalk"));
        EXPECT_EQ(ProgramFolders::programFolder(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
}

} // namespace
