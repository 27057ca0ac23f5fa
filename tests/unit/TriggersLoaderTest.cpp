// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/TriggersLoader.h"
#include "common/RuntimeError.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"
#include "support/SteppingClock.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using LibraryFiles::file;

// Points the library at a program folder inside the fixture's folder. The helpers write or remove
// triggers.txt there and run the loader against it.
class TriggersLoaderTest : public ::testing::Test
{
protected:
    TriggersLoaderTest() { LibraryFiles::useProgramFolder(f); }

    // Returns the path of the written file, which the format-error test expects to find in the
    // error description.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("triggers.txt"))
    {
        return f.folder.write(QStringLiteral("program/") + name, bytes);
    }
    // Only the lower-case name is removed, which is enough for files that write() created under
    // the default name.
    void remove() { QFile::remove(f.folder.filePath(QStringLiteral("program/triggers.txt"))); }
    void load() { LoadTriggers(f.shared, f.services); }
    // Turns a RuntimeError thrown by the load into a value and returns nullopt when the load
    // returns normally. Any other exception type passes straight through.
    std::optional<RuntimeError> loadError()
    {
        try {
            load();
        } catch (const RuntimeError& error) {
            return error;
        }
        return std::nullopt;
    }
    // Loads a two-entry table (love/Pleased/one, rain/Sad/two) so a later failing load can be
    // checked for leaving it in place. Its ASSERTs end only this helper, not the calling test.
    void loadPrevious()
    {
        write(file({QStringLiteral("\"love\" \"Pleased\" \"one\""),
                    QStringLiteral("\"rain\" \"Sad\" \"two\"")}));
        load();
        ASSERT_TRUE(f.shared.Triggers.TriggersLoaded);
        ASSERT_EQ(f.shared.Triggers.TriggerCount, 2);
    }
    // The loaded argument is what TriggersLoaded must be afterwards: false after a file refused as
    // foreign, true after a format error. In both cases the entries, the label "2" and the cursor
    // must stay as loadPrevious left them.
    void expectPreviousKept(bool loaded)
    {
        const TriggerTable& table = f.shared.Triggers;
        EXPECT_EQ(table.TriggersLoaded, loaded);
        EXPECT_EQ(table.TriggerCount, 2);
        // The table is indexed from 1: the first entry sits at [1].
        EXPECT_EQ(table.TriggerMatch[1], QStringLiteral("love"));
        EXPECT_EQ(table.TriggerAnimation[2], QStringLiteral("Sad"));
        EXPECT_EQ(table.TriggerText[2], QStringLiteral("two"));
        EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("2"));
        EXPECT_FALSE(f.desktop.waitCursor);
    }

    DjFixture f;
};

// One entry line, with the match text, animation and words expected from it.
struct LineCase
{
    const char* name;
    QString line;
    QString match;
    QString animation;
    QString words;
};

TEST_F(TriggersLoaderTest, EntryLinesAreTakenApartByPosition)
{
    // The expected words show the last character of what is left after the third quote is always
    // dropped as the closing quote. For example, "words" with no quotes becomes "word", and a
    // trailing tab costs the tab while the real quote stays.
    const LineCase cases[] = {
        {"plain", QStringLiteral("\"love\" \"Pleased\" \"Love is in the air\""),
         QStringLiteral("love"), QStringLiteral("Pleased"), QStringLiteral("Love is in the air")},
        {"a match text keeps its blanks", QStringLiteral("\" love \" \"Wave\" \"x\""),
         QStringLiteral(" love "), QStringLiteral("Wave"), QStringLiteral("x")},
        {"the animation loses leading blanks, keeps trailing ones",
         QStringLiteral("\"a\" \"  Wave  \" \"x\""), QStringLiteral("a"), QStringLiteral("Wave  "),
         QStringLiteral("x")},
        {"blanks around the words' quotes go, blanks inside them stay",
         QStringLiteral("\"a\"   \"Wave\"    \"  words  \"    "), QStringLiteral("a"),
         QStringLiteral("Wave"), QStringLiteral("  words  ")},
        {"tabs between the fields are not blanks but do no harm",
         QStringLiteral("\"a\"\t\"Wave\"\t\"w\""), QStringLiteral("a"), QStringLiteral("Wave"),
         QStringLiteral("w")},
        {"a trailing tab is not trimmed and takes the closing quote's place",
         QStringLiteral("\"a\" \"Wave\" \"w\"\t"), QStringLiteral("a"), QStringLiteral("Wave"),
         QStringLiteral("w\"")},
        {"quotes inside the words", QStringLiteral("\"a\" \"Wave\" \"say \"hi\" now\""),
         QStringLiteral("a"), QStringLiteral("Wave"), QStringLiteral("say \"hi\" now")},
        {"the first character is skipped whatever it is", QStringLiteral("(a\" \"Wave\" \"w\""),
         QStringLiteral("a"), QStringLiteral("Wave"), QStringLiteral("w")},
        {"no opening quote for the words: nothing is skipped",
         QStringLiteral("\"a\" \"Wave\" words"), QStringLiteral("a"), QStringLiteral("Wave"),
         QStringLiteral("word")},
        {"an empty match text", QStringLiteral("\"\" \"Wave\" \"w\""), QString(),
         QStringLiteral("Wave"), QStringLiteral("w")},
        {"limits of 50, 30 and 100 characters",
         QStringLiteral("\"%1\" \"%2\" \"%3\"")
             .arg(QString(60, u'm'), QString(40, u'A'), QString(120, u'w')),
         QString(50, u'm'), QString(30, u'A'), QString(100, u'w')},
        {"animations are not checked", QStringLiteral("\"a\" \"NoSuchAnimation\" \"w\""),
         QStringLiteral("a"), QStringLiteral("NoSuchAnimation"), QStringLiteral("w")},
    };
    // Each case overwrites the file with a header and one entry, and reloads it into the same
    // table.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        write(file({c.line}));
        // An ASSERT here ends the whole test at the first case that throws, since later cases
        // would reuse a half-loaded table.
        ASSERT_NO_THROW(load());
        EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
        EXPECT_EQ(f.shared.Triggers.TriggerCount, 1);
        EXPECT_EQ(f.shared.Triggers.TriggerMatch[1], c.match);
        EXPECT_EQ(f.shared.Triggers.TriggerAnimation[1], c.animation);
        EXPECT_EQ(f.shared.Triggers.TriggerText[1], c.words);
        EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("1"));
        EXPECT_FALSE(f.desktop.waitCursor);
    }
}

// A missing file is not an error: the label shows "No Cfg" and TriggersLoaded goes false, but the
// entries already in the table stay.
TEST_F(TriggersLoaderTest, AMissingFileShowsNoCfgAndForeignFilesLeaveTheLabel)
{
    loadPrevious();
    remove();
    load();
    EXPECT_FALSE(f.shared.Triggers.TriggersLoaded);
    EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("No Cfg"));
    EXPECT_EQ(f.shared.Triggers.TriggerCount, 2) << "the table is untouched";

    // Each of these files is refused without an exception, and the earlier table and label stay
    // while TriggersLoaded goes false.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"106 bytes", LibraryFiles::ofSize(106, QStringLiteral("\"a\" \"Wave\" \"w\""))},
        {"marker in another letter case",
         LibraryFiles::join(
             LibraryFiles::header(QStringLiteral("BY QUENNICK FOR CORVID SOFTWORKS")) +
             QStringList{QStringLiteral("\"a\" \"Wave\" \"w\"")})},
        {"a comments file of another program",
         QByteArray("Some notes\r\n") + QByteArray(200, 'n') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadPrevious();
        write(c.bytes);
        EXPECT_NO_THROW(load());
        expectPreviousKept(false);
    }
    // Checks that the helper really made 106 bytes, so the 106/107 boundary tested here and below
    // holds.
    ASSERT_EQ(cases[1].bytes.size(), 106);

    // One byte more is accepted, so the size limit lies between 106 and 107 bytes.
    write(LibraryFiles::ofSize(107, QStringLiteral("\"a\" \"Wave\" \"w\"")));
    load();
    EXPECT_TRUE(f.shared.Triggers.TriggersLoaded) << "107 bytes are enough";
}

TEST_F(TriggersLoaderTest, LinesThatCannotBeTakenApartNameTheFileAndLine)
{
    const QString good = QStringLiteral("\"a\" \"Wave\" \"w\"");
    const struct
    {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"a header of three lines",
         LibraryFiles::join({QStringLiteral("by Quennick for Corvid Softworks"), QString(80, u'x'),
                             QStringLiteral("third")}),
         4},
        {"no entry after the header", file({}), 6},
        {"an empty entry line", file({good, QString()}), 7},
        {"no quote closes the match text", file({QStringLiteral("\"love")}), 6},
        {"two quotes after the first character", file({QStringLiteral("\"love\" \"Wave")}), 6},
        {"two quotes, the animation unopened", file({QStringLiteral("\"love\" Wave\" words")}), 6},
        {"nothing but blanks after the third quote",
         file({good, QStringLiteral("\"a\" \"Wave\"   ")}), 7},
        {"nothing after the fourth quote", file({QStringLiteral("\"a\" \"Wave\" \"")}), 6},
        {"the same with blanks after it", file({QStringLiteral("\"a\" \"Wave\"  \"   ")}), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadPrevious();
        const QString path = write(c.bytes);
        const std::optional<RuntimeError> error = loadError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), ErrorNumber::BadFileFormat);
        EXPECT_TRUE(error->description().contains(path)) << error->what();
        EXPECT_TRUE(error->description().contains(QStringLiteral("(line %1)").arg(c.line)))
            << error->what();
        // A format error leaves the earlier table in place with TriggersLoaded still true.
        expectPreviousKept(true);
    }
}

// The 101st line would raise a format error if read, so a clean load with 100 entries shows
// reading stops at 100.
TEST_F(TriggersLoaderTest, AtMost100EntriesAreRead)
{
    QStringList entries;
    for (int i = 1; i <= 100; ++i)
        entries.append(QStringLiteral("\"m%1\" \"Wave\" \"%1\"").arg(i));
    entries.append(QString()); // a 101st line that would be refused if it were read
    write(file(entries));
    load();
    EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
    EXPECT_EQ(f.shared.Triggers.TriggerCount, 100);
    EXPECT_EQ(f.shared.Triggers.TriggerMatch[100], QStringLiteral("m100"));
    EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("100"));
}

// The file is written only under the upper-case name, so loading it shows the lookup ignores
// letter case.
TEST_F(TriggersLoaderTest, TheFileNameIsFoundInAnyLetterCase)
{
    write(file({QStringLiteral("\"upper\" \"Wave\" \"w\"")}), QStringLiteral("TRIGGERS.TXT"));
    load();
    EXPECT_TRUE(f.shared.Triggers.TriggersLoaded);
    EXPECT_EQ(f.shared.Triggers.TriggerMatch[1], QStringLiteral("upper"));
}

// With this stepping clock, the load passes its deadline after the first entry. Entry 1 is
// replaced, entry 2 keeps "two" from before, the count says 1, the label keeps "2" and
// TriggersLoaded is false.
TEST_F(TriggersLoaderTest, ReadingPastTheDeadlineKeepsWhatWasReadUnloaded)
{
    loadPrevious();
    SteppingClock clock(100 * 1000);
    // This is the fixture's set of services with only the clock swapped.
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
    write(file(
        {QStringLiteral("\"x\" \"Wave\" \"first\""), QStringLiteral("\"y\" \"Wave\" \"second\"")}));
    LoadTriggers(f.shared, services);
    const TriggerTable& table = f.shared.Triggers;
    EXPECT_FALSE(table.TriggersLoaded);
    EXPECT_EQ(table.TriggerCount, 1);
    EXPECT_EQ(table.TriggerText[1], QStringLiteral("first"));
    EXPECT_EQ(table.TriggerText[2], QStringLiteral("two"));
    EXPECT_EQ(f.panel.text(Control::TriggerCount), QStringLiteral("2"));
    EXPECT_FALSE(f.desktop.waitCursor);
}

// The bytes are read as Windows-1252: E9 becomes é and 93/94 become curly quotes. The literal "é"
// in this source is two UTF-8 bytes, so it comes back as "Ã©".
TEST_F(TriggersLoaderTest, Windows1252TextIsReadAsSuch)
{
    write(LibraryFiles::join(LibraryFiles::header()) + "\"caf\xE9\" \"Wave\" \"\x93Olé\x94\"\n");
    load();
    EXPECT_EQ(f.shared.Triggers.TriggerMatch[1], QStringLiteral("café"));
    EXPECT_EQ(f.shared.Triggers.TriggerText[1], QStringLiteral("\u201COl\u00C3\u00A9\u201D"));
}

// The data file must load, hold at least 15 entries, name only animations from the default list,
// have no blank match text, and keep every text under the 100-character cut.
TEST_F(TriggersLoaderTest, TheShippedTriggersLoadAndNameOnlyDefaultAnimations)
{
    QFile shipped(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/triggers.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    write(shipped.readAll());
    ASSERT_NO_THROW(load());
    const TriggerTable& table = f.shared.Triggers;
    ASSERT_TRUE(table.TriggersLoaded);
    EXPECT_GE(table.TriggerCount, 15);
    const QStringList animations = LibraryFiles::defaultAnimations();
    ASSERT_FALSE(animations.isEmpty());
    for (int i = 1; i <= table.TriggerCount; ++i) {
        const auto entry = size_t(i);
        SCOPED_TRACE(table.TriggerMatch[entry].toStdString());
        EXPECT_TRUE(animations.contains(table.TriggerAnimation[entry]));
        EXPECT_FALSE(table.TriggerMatch[entry].trimmed().isEmpty());
        EXPECT_FALSE(table.TriggerText[entry].isEmpty());
        EXPECT_LT(table.TriggerText[entry].size(), 100) << "not cut";
    }
}

} // namespace
