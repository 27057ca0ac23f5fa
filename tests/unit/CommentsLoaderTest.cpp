// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/CommentsLoader.h"
#include "common/RuntimeError.h"
#include "platform/stage/AgentTrace.h"
#include "platform/windir/WindowsTree.h"
#include "support/DjFixture.h"
#include "support/HeadlessAgent.h"
#include "support/LibraryFiles.h"
#include "support/SteppingClock.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <optional>

namespace {

using LibraryFiles::file;

// The animations the test character supports. The 30-character name equals what the loader keeps
// of a longer all-A name, so the over-30 case passes the animation check.
const QStringList TestAnimations = {QStringLiteral("Wave"), QStringLiteral("Greet"),
                                    QStringLiteral("Pleased"), QString(30, u'A')};

class CommentsLoaderTest : public ::testing::Test
{
protected:
    // Every test starts from a program folder and a character offering only TestAnimations, so an
    // entry naming any other animation fails the animation check.
    CommentsLoaderTest()
    {
        LibraryFiles::useProgramFolder(f);
        LibraryFiles::giveCharacter(f, TestAnimations);
    }

    // Writes under program/ in the fixture folder and returns the full path, which the error tests
    // look for in the message.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("comments.txt"))
    {
        return f.folder.write(QStringLiteral("program/") + name, bytes);
    }
    // The shared state goes in both of the first two places. The deadline test further down calls
    // LoadComments itself, so it can hand in services with another clock.
    void load() { LoadComments(f.shared, f.shared, f.shared.Settings, f.services); }
    // Turns a thrown RuntimeError into a value, so a case can check the error and then the table
    // the failed load left behind. Any other exception still leaves the test.
    std::optional<RuntimeError> loadError()
    {
        try {
            load();
        } catch (const RuntimeError& error) {
            return error;
        }
        return std::nullopt;
    }
    // three entries in use, as a completed load leaves them
    void loadPrevious()
    {
        write(file({QStringLiteral("\"Wave\" \"one\""), QStringLiteral("\"Greet\" \"two\""),
                    QStringLiteral("\"Pleased\" \"three\"")}));
        load();
        // An ASSERT here ends only this helper, not the calling test, but gtest still records the
        // failure.
        ASSERT_TRUE(f.shared.Comments.CommentsLoaded);
        ASSERT_EQ(f.shared.Comments.CommentCount, 3);
    }
    void expectPreviousKept(bool loaded)
    {
        // Rows are numbered from 1, so rows 1 to 3 hold what loadPrevious wrote. loaded says
        // whether the loaded flag is expected to have survived; either way the panel must still
        // show 3 and the wait cursor must be gone.
        const CommentTable& table = f.shared.Comments;
        EXPECT_EQ(table.CommentsLoaded, loaded);
        EXPECT_EQ(table.CommentCount, 3);
        EXPECT_EQ(table.CommentText[1], QStringLiteral("one"));
        EXPECT_EQ(table.CommentAnimation[2], QStringLiteral("Greet"));
        EXPECT_EQ(table.CommentText[3], QStringLiteral("three"));
        EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("3"));
        EXPECT_FALSE(f.desktop.waitCursor);
    }

    DjFixture f;
};

// One entry line, with the animation and the words it must be split into.
struct LineCase
{
    const char* name;
    QString line;
    QString animation;
    QString words;
};

TEST_F(CommentsLoaderTest, EntryLinesAreTakenApartByPosition)
{
    const QString hundred = QString(100, u'w');
    const QString note = QStringLiteral("\U0001F3B5"); // one character, two UTF-16 units
    // The loader drops the first character and takes the animation up to the next double quote. It
    // then skips what follows, up to and including the next double quote, and keeps the rest minus
    // its last character. With "Wave" "Hi" and two blanks after it, the rest is Hi, a quote and
    // two blanks, so the words are Hi, a quote and one blank. Without a third quote nothing is
    // skipped, so " no quotes" just loses its s.
    const LineCase cases[] = {
        {"plain", QStringLiteral("\"Wave\" \"Hello there\""), QStringLiteral("Wave"),
         QStringLiteral("Hello there")},
        {"blanks inside the quotes remain", QStringLiteral("\"Wave\" \"  spaced  \""),
         QStringLiteral("Wave"), QStringLiteral("  spaced  ")},
        {"any run without a quote between the fields", QStringLiteral("\"Wave\"\t -- \"x\""),
         QStringLiteral("Wave"), QStringLiteral("x")},
        {"trailing blanks keep the closing quote and lose the last blank",
         QStringLiteral("\"Wave\" \"Hi\"  "), QStringLiteral("Wave"), QStringLiteral("Hi\" ")},
        {"quotes inside the words", QStringLiteral("\"Wave\" \"He said \"hi\" twice\""),
         QStringLiteral("Wave"), QStringLiteral("He said \"hi\" twice")},
        {"the first character is skipped whatever it is", QStringLiteral("xGreet\" \"Yo\""),
         QStringLiteral("Greet"), QStringLiteral("Yo")},
        {"letter case of the animation does not matter", QStringLiteral("\"wAVE\" \"a\""),
         QStringLiteral("wAVE"), QStringLiteral("a")},
        {"upper case too", QStringLiteral("\"PLEASED\" \"b\""), QStringLiteral("PLEASED"),
         QStringLiteral("b")},
        {"empty words", QStringLiteral("\"Wave\" \"\""), QStringLiteral("Wave"), QString()},
        {"no opening quote for the words: nothing is skipped", QStringLiteral("\"Wave\" no quotes"),
         QStringLiteral("Wave"), QStringLiteral(" no quote")},
        {"an animation over 30 characters is cut before the check",
         QStringLiteral("\"") + QString(35, u'A') + QStringLiteral("\" \"long\""),
         QString(30, u'A'), QStringLiteral("long")},
        {"words over 100 characters are cut",
         QStringLiteral("\"Wave\" \"") + hundred + QStringLiteral("tail\""), QStringLiteral("Wave"),
         hundred},
        {"the cut counts characters, not UTF-16 units",
         QStringLiteral("\"Wave\" \"") + QString(99, u'w') + note + QStringLiteral("x\""),
         QStringLiteral("Wave"), QString(99, u'w') + note},
        {"a last character outside the basic plane is dropped whole",
         QStringLiteral("\"Wave\" \"ok") + note, QStringLiteral("Wave"), QStringLiteral("ok")},
    };
    // One fixture serves all cases. Each write replaces comments.txt, so every load must overwrite
    // row 1 and set the count back to 1.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        write(file({c.line}));
        ASSERT_NO_THROW(load());
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentCount, 1);
        EXPECT_EQ(f.shared.Comments.CommentAnimation[1], c.animation);
        EXPECT_EQ(f.shared.Comments.CommentText[1], c.words);
    }
}

TEST_F(CommentsLoaderTest, CompletedLoadShowsTheCountAndRecomputesTheChance)
{
    // PickRange is the entry count divided by the chance share, rounded: 4 / 0.75 = 5.33 gives 5,
    // 4 / 0.40 gives 10, 4 / 0.30 = 13.3 gives 13, and at 100 it is the count itself. The bar
    // shows 100 minus the chance.
    struct
    {
        qint16 chance;
        int entries;
        qint16 pickRange;
    } const cases[] = {{75, 4, 5}, {40, 4, 10}, {30, 4, 13}, {100, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        QStringList entries;
        for (int i = 1; i <= c.entries; ++i)
            entries.append(QStringLiteral("\"Wave\" \"comment %1\"").arg(i));
        write(file(entries));
        f.shared.Settings.ChancePercent = c.chance;
        load();
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentCount, c.entries);
        EXPECT_EQ(f.panel.text(Control::CommentCount), QString::number(c.entries));
        EXPECT_EQ(f.shared.Settings.PickRange, c.pickRange);
        EXPECT_EQ(f.panel.text(Control::ChancePercent), QString::number(c.chance));
        EXPECT_EQ(f.panel.value(Control::ChanceBar), 100 - c.chance);
        EXPECT_FALSE(f.desktop.waitCursor);
    }
}

// A valid one-entry file padded to exactly size bytes, used to probe the size limit from both
// sides.
QByteArray fileOfSize(qsizetype size)
{
    return LibraryFiles::ofSize(size, QStringLiteral("\"Wave\" \"Hi\""));
}

TEST_F(CommentsLoaderTest, FilesUnder107BytesAndForeignFilesFailSilently)
{
    // Seeded, so every run writes the same bytes.
    QByteArray binary(4096, '\0');
    QRandomGenerator random(7);
    for (char& byte : binary)
        byte = char(random.bounded(256));
    binary.replace("\"", "'"); // no line of it could be taken apart
    // A file is ignored without an error if it is under 107 bytes, or if its first line lacks the
    // marker in its exact letter case, however much text follows.
    const struct
    {
        const char* name;
        std::optional<QByteArray> bytes; // none: no file at all
    } cases[] = {
        {"no file", std::nullopt},
        {"106 bytes", fileOfSize(106)},
        {"empty", QByteArray()},
        {"marker in another letter case",
         LibraryFiles::join(
             LibraryFiles::header(QStringLiteral("by quennick for corvid softworks")) +
             QStringList{QStringLiteral("\"Wave\" \"Hi\"")})},
        {"marker on line 2", LibraryFiles::join(QStringList{QStringLiteral("Some other file")} +
                                                LibraryFiles::header() +
                                                QStringList{QStringLiteral("\"Wave\" \"Hi\"")})},
        {"binary", binary},
        {"10 MB without the marker", QByteArray(10 * 1024 * 1024, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the "no file" case really finds none after an earlier case wrote one.
        QFile::remove(f.folder.filePath(QStringLiteral("program/comments.txt")));
        if (c.bytes)
            write(*c.bytes);
        // These are values no load of these files would produce, so any write by the refused load
        // would show. Only the loaded flag may change, and it must turn false.
        f.shared.Comments.CommentCount = 7;
        f.shared.Comments.CommentText[1] = QStringLiteral("kept");
        f.shared.Comments.CommentsLoaded = true;
        f.shared.Settings.PickRange = 9;
        f.panel.setText(Control::CommentCount, QStringLiteral("7"));

        EXPECT_NO_THROW(load());
        EXPECT_FALSE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentCount, 7);
        EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("kept"));
        EXPECT_EQ(f.shared.Settings.PickRange, 9);
        EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("7"));
        EXPECT_FALSE(f.desktop.waitCursor);
    }
}

TEST_F(CommentsLoaderTest, A107ByteFileLoads)
{
    // 107 bytes is the least accepted size; 106 bytes is among the silent failures.
    ASSERT_EQ(fileOfSize(107).size(), 107);
    write(fileOfSize(107));
    load();
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 1);
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("Hi"));
}

// A line far longer than an entry uses is read from its start and its end only.
TEST_F(CommentsLoaderTest, AnEnormousLineIsReadByItsStartAndItsEnd)
{
    // Entry 2's words keep only their first 100 characters. "café " is 5 characters, which leaves
    // room for 95 x.
    const QByteArray huge(20 * 1024 * 1024, 'x');
    // a two-byte character (é) on either side of each cut must not turn the file into
    // Windows-1252
    const QByteArray words = QByteArray("caf\xc3\xa9 ") + huge + "\xc3\xa9";
    // The third entry, after the huge line, shows that reading picks up at the next line once the
    // middle is passed.
    write(file({QStringLiteral("\"Wave\" \"one\"")}) + "\"Greet\" \"" + words + "\"\r\n" +
          "\"Pleased\" \"three\"");
    load();
    const CommentTable& table = f.shared.Comments;
    ASSERT_TRUE(table.CommentsLoaded);
    ASSERT_EQ(table.CommentCount, 3);
    EXPECT_EQ(table.CommentText[2], QStringLiteral("caf\u00e9 ") + QString(95, u'x'));
    EXPECT_EQ(table.CommentText[3], QStringLiteral("three"));

    // the last line, with no line end after it
    write(file({QStringLiteral("\"Wave\" \"one\"")}) + "\"Greet\" \"" + huge + "\"");
    load();
    ASSERT_EQ(table.CommentCount, 2);
    // Here the huge line ends the file and its closing quote lies far past the cut, yet the words
    // are still exactly 100 x.
    EXPECT_EQ(table.CommentText[2], QString(100, u'x'));
}

TEST_F(CommentsLoaderTest, LinesThatCannotBeTakenApartNameTheFileAndLine)
{
    const QString good = QStringLiteral("\"Wave\" \"fine\"");
    // Sixty dashes replace the word line in each header line, so the four cut lines together
    // exceed the 107-byte minimum.
    const QString longLine = QString(60, u'-');
    const struct
    {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"a header of four lines",
         LibraryFiles::join(
             LibraryFiles::header().mid(0, 4).replaceInStrings(QStringLiteral("line"), longLine)),
         5},
        {"no entry after the header", file({}), 6},
        {"an empty entry line", file({good, QString(), good}), 7},
        {"a blank line at the end", file({good, good}) + "\r\n", 8},
        {"no double quote after the first character", file({QStringLiteral("\"Wave Hello")}), 6},
        {"a single quote character", file({QStringLiteral("\"")}), 6},
        {"nothing after the animation's closing quote", file({good, QStringLiteral("\"Wave\"")}),
         7},
        {"nothing after the third double quote", file({QStringLiteral("\"Wave\" \"")}), 6},
        {"the same with LF line ends", file({good, QStringLiteral("\"Wave\" \"")}, "\n"), 7},
        {"a 10 MB line holding the marker",
         QByteArray("by Quennick for Corvid Softworks") + QByteArray(10 * 1024 * 1024, 'z'), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a completed three-entry load, so the final check shows that a
        // refused file changes none of it, not even the loaded flag.
        loadPrevious();
        const QString path = write(c.bytes);
        const std::optional<RuntimeError> error = loadError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), ErrorNumber::BadFileFormat);
        // The message must hold both the path that write returned and the line, written as "(line
        // N)".
        EXPECT_TRUE(error->description().contains(path)) << error->what();
        EXPECT_TRUE(error->description().contains(QStringLiteral("(line %1)").arg(c.line)))
            << error->what();
        expectPreviousKept(true);
    }
}

TEST_F(CommentsLoaderTest, AnUnsupportedAnimationRaisesTheAgentError)
{
    const struct
    {
        const char* name;
        QString line;
        QString stored;
    } cases[] = {
        {"unknown name", QStringLiteral("\"Dance\" \"x\""), QStringLiteral("Dance")},
        {"reported as stored, cut to 30",
         QStringLiteral("\"") + QString(30, u'B') + QStringLiteral("BBBB\" \"x\""),
         QString(30, u'B')},
        {"a prefix is not the name", QStringLiteral("\"Wav\" \"x\""), QStringLiteral("Wav")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadPrevious();
        write(file({QStringLiteral("\"Wave\" \"ok\""), c.line}));
        const std::optional<RuntimeError> error = loadError();
        ASSERT_TRUE(error);
        // The second entry fails after the first has passed, yet no row of the earlier table is
        // replaced. The name is reported as stored, after the 30-character cut. Matching takes the
        // whole name, so Wav is refused even though Wave is supported.
        EXPECT_EQ(error->number(), -2147220991);
        EXPECT_EQ(error->description(), QStringLiteral("\r\nAnimation '") + c.stored +
                                            QStringLiteral("' is not supported by the MS Agent "
                                                           "PEEDY"));
        expectPreviousKept(true);
    }
}

TEST_F(CommentsLoaderTest, WithoutACharacterNoAnimationIsSupported)
{
    // Without a character, no animation can be checked, and the load fails with
    // MissingPrerequisites rather than the unsupported-animation error.
    f.shared.Character = nullptr;
    write(file({QStringLiteral("\"Wave\" \"ok\"")}));
    const std::optional<RuntimeError> error = loadError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), ErrorNumber::MissingPrerequisites);
}

TEST_F(CommentsLoaderTest, AtMost500EntriesAreRead)
{
    QStringList entries;
    for (int i = 1; i <= 500; ++i)
        entries.append(QStringLiteral("\"Greet\" \"%1\"").arg(i));
    entries.append(QString()); // a 501st line that would be refused if it were read
    write(file(entries));
    load();
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 500);
    // Rows count from 1, so the last entry sits in row 500.
    EXPECT_EQ(f.shared.Comments.CommentText[500], QStringLiteral("500"));
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("500"));
}

TEST_F(CommentsLoaderTest, TheFileNameIsFoundInAnyLetterCase)
{
    for (const char* name : {"COMMENTS.TXT", "Comments.txt", "comments.TXT"}) {
        SCOPED_TRACE(name);
        const QString path =
            write(file({QStringLiteral("\"Wave\" \"%1\"").arg(name)}), QString::fromLatin1(name));
        load();
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentText[1], QString::fromLatin1(name));
        // Removed, so each spelling is the only comments file the next load can find.
        QFile::remove(path);
    }
    // the name as written wins over one in another letter case
    write(file({QStringLiteral("\"Wave\" \"upper\"")}), QStringLiteral("COMMENTS.TXT"));
    // Both files now exist side by side where the file system tells letter case apart, and the one
    // named exactly is read.
    write(file({QStringLiteral("\"Wave\" \"exact\"")}));
    load();
    EXPECT_EQ(f.shared.Comments.CommentText[1], QStringLiteral("exact"));
}

TEST_F(CommentsLoaderTest, AReloadThatCannotReadTheFileKeepsTheComments)
{
    // A missing file and one too short are both refused silently: the rows and count stay, but the
    // loaded flag goes false.
    loadPrevious();
    QFile::remove(f.folder.filePath(QStringLiteral("program/comments.txt")));
    load();
    expectPreviousKept(false);

    loadPrevious();
    write("too short");
    load();
    expectPreviousKept(false);
}

TEST_F(CommentsLoaderTest, AShorterFileLeavesTheEntriesAboveItsCount)
{
    loadPrevious();
    write(file({QStringLiteral("\"Greet\" \"new one\"")}));
    load();
    const CommentTable& table = f.shared.Comments;
    EXPECT_TRUE(table.CommentsLoaded);
    // Only the count limits which rows are used; rows 2 and 3 keep their old text.
    EXPECT_EQ(table.CommentCount, 1);
    EXPECT_EQ(table.CommentText[1], QStringLiteral("new one"));
    EXPECT_EQ(table.CommentText[2], QStringLiteral("two")) << "never read again, not cleared";
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("1"));
}

TEST_F(CommentsLoaderTest, ReadingPastTheDeadlineKeepsWhatWasReadUnloaded)
{
    loadPrevious();
    f.shared.Settings.PickRange = 9;
    // every reading of the clock moves it past the 90 seconds
    SteppingClock clock(100 * 1000);
    // The fixture's services, with the clock swapped for the stepping one and a fresh registered
    // player program.
    Services services{f.store,
                      f.panel,
                      f.agent,
                      f.players,
                      f.windows,
                      f.desktop,
                      clock,
                      f.random,
                      f.events,
                      f.volume,
                      RegisteredPlayerProgram()};
    write(file({QStringLiteral("\"Greet\" \"first\""), QStringLiteral("\"Greet\" \"second\"")}));
    // Called directly, because load() would use the fixture's own clock.
    LoadComments(f.shared, f.shared, f.shared.Settings, services);
    const CommentTable& table = f.shared.Comments;
    EXPECT_FALSE(table.CommentsLoaded);
    // The first entry is stored before the deadline ends the load, so the count says 1 and row 1
    // changes while row 2 keeps its old text. The panel count and PickRange stay as they were, and
    // the wait cursor is still cleared.
    EXPECT_EQ(table.CommentCount, 1);
    EXPECT_EQ(table.CommentText[1], QStringLiteral("first"));
    EXPECT_EQ(table.CommentText[2], QStringLiteral("two"));
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("3"));
    EXPECT_EQ(f.shared.Settings.PickRange, 9);
    EXPECT_FALSE(f.desktop.waitCursor);
}

TEST_F(CommentsLoaderTest, TextIsUtf8OrElseWindows1252)
{
    const QByteArray entryLine = "\"Wave\" \"";
    const QByteArray head = LibraryFiles::join(LibraryFiles::header());
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString words;
    } cases[] = {
        {"UTF-8", head + entryLine + "Caf\xC3\xA9 \xE2\x98\x95 d\xC3\xA9j\xC3\xA0 vu\"\r\n",
         QStringLiteral("Café \u2615 déjà vu")},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + head + entryLine + "na\xC3\xAFve\"",
         QStringLiteral("naïve")},
        {"Windows-1252", head + entryLine + "Caf\xE9 \x93quoted\x94 \x80 5 \x85\"\r\n",
         QStringLiteral("Café \u201Cquoted\u201D \u20AC 5 \u2026")},
        {"one invalid byte anywhere makes the file Windows-1252",
         QByteArray(head).replace("third", "th\xEFrd") + entryLine + "Caf\xC3\xA9\"\r\n",
         QStringLiteral("CafÃ©")},
        {"a sequence cut off at the end is invalid", head + entryLine + "ab\"\xC3",
         QStringLiteral("ab\"")},
        {"bytes Windows-1252 leaves unassigned keep their control characters",
         head + entryLine + "a\x81\x8D\x8F\x90\x9D" + "b\"\r\n",
         QStringLiteral("a\u0081\u008D\u008F\u0090\u009Db")},
        {"LF line ends", LibraryFiles::file({QStringLiteral("\"Wave\" \"lf\"")}, "\n"),
         QStringLiteral("lf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        ASSERT_NO_THROW(load());
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
        EXPECT_EQ(f.shared.Comments.CommentText[1], c.words);
    }
}

TEST_F(CommentsLoaderTest, HugeLinesAndFilesLoadWhatTheyCan)
{
    // a 100 kB line, then 10 MB the loader never needs after its 500 entries
    QStringList entries{QStringLiteral("\"Wave\" \"") + QString(100 * 1024, u'x') + u'"'};
    // Rows 2 to 500 fill the limit, so the 10 MB of 0xFF bytes after them lies past the last entry
    // read.
    for (int i = 2; i <= 500; ++i)
        entries.append(QStringLiteral("\"Wave\" \"%1\"").arg(i));
    QByteArray bytes = file(entries);
    bytes += QByteArray(10 * 1024 * 1024, '\xFF');
    write(bytes);
    load();
    EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    EXPECT_EQ(f.shared.Comments.CommentCount, 500);
    // The 100 kB first line gives 100 characters of words, like any over-long line.
    EXPECT_EQ(f.shared.Comments.CommentText[1], QString(100, u'x'));
    EXPECT_EQ(f.shared.Comments.CommentText[500], QStringLiteral("500"));
}

TEST_F(CommentsLoaderTest, TheShippedCommentsLoadWithTheDefaultCharacter)
{
    const QStringList animations = LibraryFiles::defaultAnimations();
    // The animations of the default character, which every shipped entry must use.
    EXPECT_EQ(animations,
              QStringList({"RestPose",     "Show",         "Hide",     "Greet",   "Wave",
                           "Pleased",      "Surprised",    "Confused", "Explain", "Announce",
                           "Congratulate", "GetAttention", "Think",    "Sad",     "Idle",
                           "Acknowledge",  "Alert",        "Blink",    "Decline", "DontRecognize",
                           "Uncertain"}));
    // The fixture's character is replaced by one offering the default animations.
    LibraryFiles::giveCharacter(f, animations);
    QFile shipped(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/comments.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    EXPECT_TRUE(bytes.contains("\r\n")) << "written for editors on Windows too";
    write(bytes);

    ASSERT_NO_THROW(load());
    const CommentTable& table = f.shared.Comments;
    ASSERT_TRUE(table.CommentsLoaded);
    // The shipped file must hold at least 80 entries using at least 8 different animations, and
    // each listed placeholder must appear in some entry.
    EXPECT_GE(table.CommentCount, 80);
    QSet<QString> used;
    QString all;
    for (int i = 1; i <= table.CommentCount; ++i) {
        // Rows count from 1, hence the loop from 1 to CommentCount.
        used.insert(table.CommentAnimation[size_t(i)]);
        all += table.CommentText[size_t(i)] + u'\n';
    }
    EXPECT_GE(used.size(), 8);
    for (const char* variable : {"#Artist", "#Title", "#PrevArtist", "#PrevTitle", "#VIP",
                                 "#Station", "#DJname", "#Time", "#Blank"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(variable))) << variable;
    const QStringList lines =
        QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(5);
    for (const QString& line : lines) {
        // section(u'"', 3) is everything after the third double quote. Without its closing quote,
        // its length must fit the 100-character cut, so no shipped entry is shortened.
        EXPECT_LE(line.section(u'"', 3).size() - 1, 100) << line.toStdString();
        // the default station, "Zazode Zoze Z.E.", ends a sentence by itself
        EXPECT_FALSE(line.contains(QStringLiteral("#Station."), Qt::CaseInsensitive))
            << line.toStdString();
    }
}

// Every character shipped in the windows tree can take the default comments.
TEST_F(CommentsLoaderTest, TheShippedCommentsLoadWithEveryShippedCharacter)
{
    // Every .acs file in the shipped tree's character folder is loaded in turn, and the shipped
    // comments must load against each one's animations.
    const WindowsTree tree(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows"));
    AgentTrace trace(f.folder.filePath(QStringLiteral("shipped-trace.txt")));
    HeadlessAgent agent(tree, trace);
    QFile shipped(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/comments.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    write(shipped.readAll());

    const QStringList files = tree.list(
        tree.windowsDirectory() + QStringLiteral("\\MSAgent\\Chars"), QStringLiteral("*.acs"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The id is the file name up to its first dot, upper-cased as AgentName is held.
        const QString id = file.section(u'.', 0, 0).toUpper();
        agent.load(id, file);
        // Both the character and AgentName follow the file under test.
        f.shared.Character = &agent.item(id);
        f.shared.Settings.AgentName = id;
        EXPECT_NO_THROW(load());
        EXPECT_TRUE(f.shared.Comments.CommentsLoaded);
    }
}

} // namespace
