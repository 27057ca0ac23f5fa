// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/EditAndReload.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"
#include "support/SteppingClock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using LibraryFiles::file;

// A desktop without a program for text files.
class EditorlessDesktop : public FakeDesktop
{
public:
    // The base class still records the URL, so opened grows, but the false return makes
    // EditComments report that no program could open the file.
    bool openUrl(const QUrl& url) override
    {
        FakeDesktop::openUrl(url);
        return false;
    }
};

class EditAndReloadTest : public ::testing::Test
{
protected:
    // Every test gets the program folder and a character offering only Greet and Wave. A line
    // naming any other animation, such as "Dance", makes a reload fail.
    EditAndReloadTest()
    {
        LibraryFiles::useProgramFolder(f);
        LibraryFiles::giveCharacter(f, {QStringLiteral("Greet"), QStringLiteral("Wave")});
    }
    // Files are written under "program/" in the fixture's folder. The returned full path is what
    // failure messages are expected to contain.
    QString write(const QString& name, const QByteArray& bytes)
    {
        return f.folder.write(QStringLiteral("program/") + name, bytes);
    }
    void remove(const QString& name)
    {
        QFile::remove(f.folder.filePath(QStringLiteral("program/") + name));
    }
    // Turns a message into std::string so gtest can append it to a failed expectation.
    static std::string text(const QString& message) { return message.toStdString(); }

    DjFixture f;
};

TEST_F(EditAndReloadTest, TheEditorOpensTheFileAsAFileUrlWhateverItsLetterCase)
{
    // The two names differ in letter case, and both must be found. An empty return means success.
    // The URLs are checked in call order: comments first, then triggers.
    const QString comments = write(QStringLiteral("Comments.TXT"), "x");
    const QString triggers = write(QStringLiteral("triggers.txt"), "x");
    EXPECT_EQ(EditComments(f.shared, f.services), QString());
    EXPECT_EQ(EditTriggers(f.shared, f.services), QString());
    ASSERT_EQ(f.desktop.opened.size(), 2);
    EXPECT_EQ(f.desktop.opened.at(0), QUrl::fromLocalFile(comments));
    EXPECT_EQ(f.desktop.opened.at(1), QUrl::fromLocalFile(triggers));
    EXPECT_TRUE(f.desktop.opened.at(0).isLocalFile());
    EXPECT_TRUE(f.desktop.started.isEmpty()) << "no program, and so no shell, is started";
}

TEST_F(EditAndReloadTest, AMissingFileIsPassedOverSilently)
{
    // With neither file written, both calls return empty and nothing is opened or started.
    EXPECT_EQ(EditComments(f.shared, f.services), QString());
    EXPECT_EQ(EditTriggers(f.shared, f.services), QString());
    EXPECT_TRUE(f.desktop.opened.isEmpty());
    EXPECT_TRUE(f.desktop.started.isEmpty());
}

TEST_F(EditAndReloadTest, NoEditorIsReportedWithThePath)
{
    EditorlessDesktop desktop;
    // Built like the fixture's services, except that the desktop is the editorless one.
    Services services{f.store,
                      f.panel,
                      f.agent,
                      f.players,
                      f.windows,
                      desktop,
                      f.clock,
                      f.random,
                      f.events,
                      f.volume,
                      RegisteredPlayerProgram()};
    const QString path = write(QStringLiteral("comments.txt"), "x");
    const QString message = EditComments(f.shared, services);
    // The message must hold the full path, so the user can open the file by other means.
    EXPECT_TRUE(message.contains(path)) << text(message);
}

TEST_F(EditAndReloadTest, EditingWithoutReloadingKeepsTheCommentsInUse)
{
    write(QStringLiteral("comments.txt"), file({QStringLiteral("\"Greet\" \"old\"")}));
    EXPECT_EQ(ReloadComments(f.shared, f.shared, f.shared.Settings, f.services), QString());
    write(QStringLiteral("comments.txt"), file({QStringLiteral("\"Wave\" \"new\"")}));
    // Editing alone changes nothing in use. Only the reload below swaps "old" for "new", and the
    // table's first entry sits at index 1.
    EditComments(f.shared, f.services);
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("old"));
    EXPECT_EQ(ReloadComments(f.shared, f.shared, f.shared.Settings, f.services), QString());
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("new"));
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("1"));
}

struct BrokenCase
{
    const char* name;
    const char* fileName;
    QStringList entries;
    int line;
};

TEST_F(EditAndReloadTest, AFailedReloadNamesFileAndLineAndKeepsThePreviousTable)
{
    const BrokenCase cases[] = {
        {"an animation the character lacks",
         "comments.txt",
         {QStringLiteral("\"Greet\" \"fine\""), QStringLiteral("\"Wave\" \"fine\""),
          QStringLiteral("\"Dance\" \"not offered\"")},
         8},
        {"an empty comment line",
         "comments.txt",
         {QStringLiteral("\"Greet\" \"fine\""), QString()},
         7},
        {"a trigger without its words",
         "triggers.txt",
         {QStringLiteral("\"love\" \"Greet\" \"fine\""), QStringLiteral("\"rain\" \"Wave\"")},
         7},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first loads good one-entry comments and triggers, so there is a known "before"
        // table that the failed reload must keep.
        write(QStringLiteral("comments.txt"), file({QStringLiteral("\"Greet\" \"before\"")}));
        write(QStringLiteral("triggers.txt"),
              file({QStringLiteral("\"sun\" \"Wave\" \"before\"")}));
        ASSERT_EQ(ReloadComments(f.shared, f.shared, f.shared.Settings, f.services), QString());
        ASSERT_EQ(ReloadTriggers(f.shared, f.shared, f.services), QString());

        const QString path = write(QString::fromLatin1(c.fileName), file(c.entries));
        // The file's name chooses which reload is run.
        const bool comments = QString::fromLatin1(c.fileName) == u"comments.txt";
        const QString message =
            comments ? ReloadComments(f.shared, f.shared, f.shared.Settings, f.services)
                     : ReloadTriggers(f.shared, f.shared, f.services);
        EXPECT_TRUE(message.contains(path)) << text(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(line %1)").arg(c.line))) << text(message);
        EXPECT_TRUE(message.contains(QStringLiteral("still in use"))) << text(message);

        // Both tables must be untouched, including the one that was not reloaded, and the panel
        // counts must still read 1.
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentCount, 1);
        EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("before"));
        EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
        EXPECT_EQ(f.shared.Triggers.TriggerCount, 1);
        EXPECT_EQ(f.shared.Triggers.TriggerText[1], QStringLiteral("before"));
        EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("1"));
        EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("1"));
    }
}

// A reload of a file that is there but cannot be used keeps what the DJ used, count included,
// and says so; the DJ stays as it was until the file is put right.
TEST_F(EditAndReloadTest, AFileThatCannotBeUsedKeepsTheTableInUseWithItsCount)
{
    // Ninety entries make a kept table easy to tell from a shortened one, by its count and by
    // CommentText[90].
    QStringList comments;
    for (int i = 1; i <= 90; ++i)
        comments.append(QStringLiteral("\"Greet\" \"comment %1\"").arg(i));
    // Used for both files; it must be refused with the same reason as a file that is too short.
    const QByteArray garbage = QByteArray::fromHex("ff00fe01") + QByteArray(400, '\x9c');
    // A well-formed file whose header names a different author. The message must quote the
    // authorship the program expects.
    const QByteArray foreign = LibraryFiles::join(
        LibraryFiles::header(QStringLiteral("by someone else")) +
        QStringList{QStringLiteral("\"Greet\" \"hi\""), QStringLiteral("\"sun\" \"Wave\" \"hi\"")});
    const struct
    {
        const char* name;
        const char* fileName;
        QByteArray bytes;
        bool slowReading;
        const char* why;
    } cases[] = {
        {"comments too short", "comments.txt", "x\r\n", false, "is not a Mixtalk file"},
        {"comments of garbage", "comments.txt", garbage, false, "is not a Mixtalk file"},
        {"comments of another program", "comments.txt", foreign, false,
         "by Quennick for Corvid Softworks"},
        {"comments read too slowly", "comments.txt", file(comments), true, "took too long"},
        {"triggers too short", "triggers.txt", "x\r\n", false, "is not a Mixtalk file"},
        {"triggers of garbage", "triggers.txt", garbage, false, "is not a Mixtalk file"},
        {"triggers read too slowly", "triggers.txt",
         file({QStringLiteral("\"rain\" \"Wave\" \"new\""),
               QStringLiteral("\"snow\" \"Wave\" \"new\"")}),
         true, "took too long"},
    };
    // every reading of this clock moves it past the reading deadline
    SteppingClock slowClock(100 * 1000);
    // Same services as the fixture's, with the stepping clock in place. Since every reading of
    // that clock passes the deadline, even a small file is refused as taking too long.
    Services slow{f.store,
                  f.panel,
                  f.agent,
                  f.players,
                  f.windows,
                  f.desktop,
                  slowClock,
                  f.random,
                  f.events,
                  f.volume,
                  RegisteredPlayerProgram()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the good 90-comment and three-trigger files, loaded through
        // the normal services.
        write(QStringLiteral("comments.txt"), file(comments));
        write(QStringLiteral("triggers.txt"),
              file({QStringLiteral("\"sun\" \"Wave\" \"before\""),
                    QStringLiteral("\"moon\" \"Wave\" \"before\""),
                    QStringLiteral("\"star\" \"Wave\" \"before\"")}));
        ASSERT_EQ(ReloadComments(f.shared, f.shared, f.shared.Settings, f.services), QString());
        ASSERT_EQ(ReloadTriggers(f.shared, f.shared, f.services), QString());
        // Kept because a refused comments reload must leave PickRange as it was.
        const qint16 pickRange = f.shared.Settings.PickRange;

        const QString path = write(QString::fromLatin1(c.fileName), c.bytes);
        // Only the slow-reading cases swap in the stepping clock.
        Services& services = c.slowReading ? slow : f.services;
        const QString message =
            QString::fromLatin1(c.fileName) == u"comments.txt"
                ? ReloadComments(f.shared, f.shared, f.shared.Settings, services)
                : ReloadTriggers(f.shared, f.shared, services);
        EXPECT_TRUE(message.contains(path)) << text(message);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.why))) << text(message);
        EXPECT_TRUE(message.contains(QStringLiteral("loaded before are still in use")))
            << text(message);

        // Whichever file was refused, both tables and their panel counts must still be the ones
        // loaded before.
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentCount, 90);
        EXPECT_EQ(f.shared.Comments.CommentText[90], QStringLiteral("comment 90"));
        EXPECT_EQ(f.shared.Settings.PickRange, pickRange);
        EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("90"));
        EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
        EXPECT_EQ(f.shared.Triggers.TriggerCount, 3);
        EXPECT_EQ(f.shared.Triggers.TriggerText[1], QStringLiteral("before"));
        EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("3"));
    }
}

// A file that is gone leaves nothing to use, as at a start without it; the count and the
// message say so.
TEST_F(EditAndReloadTest, AMissingFileLeavesNothingInUseAndSaysSo)
{
    // Good tables are loaded first, so the checks below show a missing file dropping them rather
    // than never having had them.
    write(QStringLiteral("comments.txt"), file({QStringLiteral("\"Greet\" \"before\"")}));
    write(QStringLiteral("triggers.txt"), file({QStringLiteral("\"sun\" \"Wave\" \"before\"")}));
    ASSERT_EQ(ReloadComments(f.shared, f.shared, f.shared.Settings, f.services), QString());
    ASSERT_EQ(ReloadTriggers(f.shared, f.shared, f.services), QString());
    remove(QStringLiteral("comments.txt"));
    remove(QStringLiteral("triggers.txt"));

    // Unlike a file that cannot be used, a missing file clears the table. CommentsLoaded goes
    // false, the count goes to 0, PickRange becomes 1 and the panel reads "No Cfg".
    const QString comments = ReloadComments(f.shared, f.shared, f.shared.Settings, f.services);
    EXPECT_TRUE(comments.contains(QStringLiteral("There is no file comments.txt")))
        << text(comments);
    EXPECT_TRUE(comments.contains(QStringLiteral("uses no comments"))) << text(comments);
    EXPECT_FALSE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 0);
    EXPECT_EQ(f.shared.Settings.PickRange, 1);
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("No Cfg"));

    // Triggers are cleared the same way, and the message states that none are in use.
    const QString triggers = ReloadTriggers(f.shared, f.shared, f.services);
    EXPECT_TRUE(triggers.contains(QStringLiteral("There is no file triggers.txt")))
        << text(triggers);
    EXPECT_TRUE(triggers.contains(QStringLiteral("No triggers are in use"))) << text(triggers);
    EXPECT_FALSE(f.shared.Triggers.TriggersLoaded);
    EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("No Cfg"));
}

} // namespace
