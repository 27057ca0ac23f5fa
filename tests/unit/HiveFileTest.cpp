// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveRegistry.h"
#include "support/FileRewrites.h"
#include "support/RegistryValuePrinter.h"
#include "support/RestrictedFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>

// Lets googletest show a QString in failure messages as quoted text; it sits at global scope
// beside QString, where googletest's lookup finds it.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString Root = QStringLiteral("HKEY_CURRENT_USER");
const QString Mixtalk = QStringLiteral("SOFTWARE\\Corvid Softworks\\Mixtalk");
const QByteArray Header = "Windows Registry Editor Version 5.00\n\n";
const QByteArray MixtalkLine = "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n";

RegistryValue text(const char* utf8)
{
    return RegistryValue::fromText(QString::fromUtf8(utf8));
}

// Answers a marker text when the file cannot be opened, so a missing file compares unequal to any
// expected content, empty included.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// The ASSERTs here return only from this helper, not from the calling test, so a failed write is
// reported while the test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class HiveFileTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder, removed with the fixture.
    QString path() const { return m_dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")); }
    // A fresh HiveFile on each call, so what it reads comes from the disk, not from an earlier
    // object.
    HiveFile hive() const { return HiveFile(path(), Root); }
    QStringList folder() const
    {
        // Hidden and system entries are listed too, so a leftover temporary file or kept copy
        // shows up.
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(HiveFileTest, ChangesMadeOnDiskAreSeen)
{
    HiveFile file = hive();
    file.setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    ASSERT_EQ(file.value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));

    // Same size, written in place in quick succession: the file's times, kept in coarse
    // ticks, do not move between most of these edits.
    const QByteArray peedy = readAll(path());
    QByteArray genie = peedy;
    genie.replace("PEEDY", "GENIE");
    // Alternates two contents of equal size fifty times and reads after each write, so every edit
    // must be seen.
    for (int i = 0; i < 50; ++i) {
        writeAll(path(), i % 2 == 0 ? genie : peedy);
        ASSERT_EQ(file.value(Mixtalk, QStringLiteral("Agent")),
                  text(i % 2 == 0 ? "GENIE" : "PEEDY"))
            << "edit " << i;
    }

    QFile::remove(path());
    // With the file removed, the value reads as absent.
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Agent")), std::nullopt);
    // Saving into the removed file writes only what is set now; the earlier Agent is not written
    // back.
    file.setValue(Mixtalk, QStringLiteral("Count"), RegistryValue::fromDword(1));
    EXPECT_EQ(hive().value(Mixtalk, QStringLiteral("Agent")), std::nullopt)
        << "a removed file is not brought back from memory";
}

TEST_F(HiveFileTest, HandEditedFileKeepsItsLinesAndOrder)
{
    // Hand-written with CR LF ends, comments, blank lines, a lower-case key with a trailing
    // backslash, spaces around =, an expandable string, upper-case DWORD, hex over two lines, a
    // repeated Count, a section for another root and a second section for the same key.
    writeAll(path(), "Windows Registry Editor Version 5.00\r\n"
                     "; my settings\r\n"
                     "\r\n"
                     "[hkey_current_user\\software\\corvid softworks\\mixtalk\\]\r\n"
                     "; the bird\r\n"
                     "  \"Agent\" = \"PEEDY\"\r\n"
                     "\"Path\"=hex(2):25,00,54,00,4d,00,50,00,25,00,00,00\r\n"
                     "\"Count\"=DWORD:4B\r\n"
                     "\"Bytes\"=hex:0a,\\\r\n"
                     "    ff\r\n"
                     "\"Count\"=dword:00000063\r\n"
                     "\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n"
                     "\"Agent\"=\"MERLIN\"\r\n"
                     "\r\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n"
                     "\"Mood\"=\"calm\"\r\n");
    HiveFile file = hive();
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));
    // The second Count, 0x63, wins over the first, 0x4B.
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Count")), RegistryValue::fromDword(0x63))
        << "a later line of the same name wins, as on import";
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Bytes")), RegistryValue::fromBinary("\x0a\xff"));
    // The hex(2) bytes read as text and keep the expandable type.
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Path")),
              (RegistryValue{REG_EXPAND_SZ, QStringLiteral("%TMP%"), 0, {}}))
        << "an expandable string is text";
    // Mood comes from a later section for the same key, so those sections count as one key.
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Mood")), text("calm"));

    const QByteArray handWritten = readAll(path());
    // A name in other capitals and the value already held change nothing, so the file keeps even
    // its CR LF ends.
    file.setValue(Mixtalk, QStringLiteral("count"), RegistryValue::fromDword(0x63));
    EXPECT_EQ(readAll(path()), handWritten) << "storing the value it holds leaves the file alone";

    file.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
    file.setValue(Mixtalk, QStringLiteral("Added"), RegistryValue::fromDword(1));
    // A real change rewrites the whole file with LF ends and a blank line after the header;
    // comments, the shadowed Count, the other root's section and the hex layout stay; Agent's line
    // loses its spaces; Added goes at the end of the last section for the key.
    EXPECT_EQ(readAll(path()).toStdString(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "; my settings\n"
              "\n"
              "[hkey_current_user\\software\\corvid softworks\\mixtalk\\]\n"
              "; the bird\n"
              "\"Agent\"=\"GENIE\"\n"
              "\"Path\"=hex(2):25,00,54,00,4d,00,50,00,25,00,00,00\n"
              "\"Count\"=DWORD:4B\n"
              "\"Bytes\"=hex:0a,\\\n"
              "    ff\n"
              "\"Count\"=dword:00000063\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n"
              "\"Agent\"=\"MERLIN\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n"
              "\"Mood\"=\"calm\"\n"
              "\"Added\"=dword:00000001\n"
              "\n");
    // A file that read without error is rewritten without a copy kept aside.
    EXPECT_EQ(folder(), QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")})
        << "nothing was damaged, so nothing is kept aside";
}

// One unusual or damaged file: read holds values that must still read, absent names that must not,
// and damaged whether the first save keeps the original as .bad.
struct BadInput
{
    const char* what;
    QByteArray content;
    QList<std::pair<const char*, RegistryValue>> read;
    QList<const char*> absent;
    bool damaged;
};

QByteArray utf16WithMark(const QByteArray& utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(QString::fromUtf8(utf8)));
}

QList<BadInput> badInputs()
{
    const QByteArray agent = "\"Agent\"=\"PEEDY\"\n";
    const QByteArray count = "\"Count\"=dword:0000004b\n";
    const std::pair<const char*, RegistryValue> readsAgent{"Agent", text("PEEDY")};
    const std::pair<const char*, RegistryValue> readsCount{"Count", RegistryValue::fromDword(0x4b)};
    QByteArray crlf = Header + MixtalkLine + agent + count;
    crlf.replace("\n", "\r\n");
    // Damaged cases hold a line that cannot be read while the lines around it still read; odd line
    // ends, byte order marks, UTF-16LE, a missing header, Windows-1252 and other types read whole
    // with no copy kept. hex(1) is UTF-16LE text, so a single byte gives empty text; hex(4) and
    // hex(3) read as DWORD and bytes, a trailing comma allowed. A line that is not UTF-8 reads as
    // Windows-1252, others as UTF-8. Values before any key or under a [-key] line are not read,
    // and a line without a proper name sets no default value.
    return {
        {"clean", Header + MixtalkLine + agent + count, {readsAgent, readsCount}, {}, false},
        {"CR LF line ends", crlf, {readsAgent, readsCount}, {}, false},
        {"UTF-8 byte order mark",
         "\xEF\xBB\xBF" + Header + MixtalkLine + agent + count,
         {readsAgent, readsCount},
         {},
         false},
        {"UTF-16LE as regedit writes it", utf16WithMark(crlf), {readsAgent, readsCount}, {}, false},
        {"empty file", "", {}, {"Agent"}, false},
        {"other value types",
         Header + MixtalkLine + "\"Path\"=hex(2):25,00,00,00\n" +
             "\"List\"=hex(7):41,00,00,00,00,00\n" + "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\n" +
             "\"Odd\"=hex(1):41\n" + count,
         {readsCount,
          {"Path", {REG_EXPAND_SZ, QStringLiteral("%"), 0, {}}},
          {"List", {REG_MULTI_SZ, QStringLiteral("A") + QChar(u'\0'), 0, {}}},
          {"Quad", {0xb, QStringLiteral("\x01") + QString(6, QChar(u'\0')), 0, {}}},
          {"Odd", text("")}},
         {},
         false},
        {"registry types written as hex",
         Header + MixtalkLine + "\"Agent\"=hex(1):50,00,45,00,45,00,44,00,59,00,00,00\n" +
             "\"Count\"=hex(4):4b,00,00,00\n" + "\"Bytes\"=hex(3):0a,\\\n  ff,\n",
         {readsAgent, readsCount, {"Bytes", RegistryValue::fromBinary("\x0a\xff")}},
         {},
         false},
        {"missing header", MixtalkLine + agent + count, {readsAgent, readsCount}, {}, false},
        {"REGEDIT4 in Windows-1252",
         "REGEDIT4\r\n\r\n" + MixtalkLine + "\"Agent\"=\"Caf\xe9 \x80\"\n" + count,
         {{"Agent", text("Caf\u00e9 \u20ac")}, readsCount},
         {},
         false},
        {"binary garbage",
         Header + MixtalkLine + agent + QByteArray("\x00\xff\xfe\x80\x01garbage\x7f\n", 14) +
             QByteArray("PK\x03\x04\x00\x00", 6) + "\n" + count,
         {readsAgent, readsCount},
         {},
         true},
        {"a line that is not UTF-8 is Windows-1252",
         Header + MixtalkLine +
             "\"Agent\"=\"PE\xff"
             "DY\"\n" +
             "\"Mood\"=\"\xc3\xa9t\xc3\xa9\"\n" + count,
         {{"Agent", text("PE\u00ff"
                         "DY")},
          {"Mood", text("\u00e9t\u00e9")},
          readsCount},
         {},
         false},
        {"truncated last line",
         Header + MixtalkLine + count + "\"Agent\"=\"PEE",
         {readsCount},
         {"Agent"},
         true},
        {"unterminated string",
         Header + MixtalkLine + "\"Agent\"=\"PEEDY\\\"\n" + "\"Mood=\"calm\"\n" + count,
         {readsCount},
         {"Agent", "Mood"},
         true},
        {"unknown syntax",
         Header + MixtalkLine + "Agent=PEEDY\n\"Mood\"=qword:00\n\"Gone\"=-\n" +
             "\"Width\"=dword:123456789\n\"Height\"=dword:4x\n\"Bad\"=hex:0g\n" +
             "\"Wide\"=hex:123\n\"Type\"=hex(1x):00\n\"Late\"=\"x\" y\n" + "x\"=\"no name\"\n" +
             count,
         {readsCount},
         {"Agent", "Mood", "Gone", "Width", "Height", "Bad", "Wide", "Type", "Late", ""},
         true},
        {"enormous line",
         Header + MixtalkLine + agent + QByteArray(10 * 1024 * 1024, 'x') + "\n" + count,
         {readsAgent, readsCount},
         {},
         true},
        {"values before any key",
         Header + agent + MixtalkLine + count,
         {readsCount},
         {"Agent"},
         true},
        {"unreadable key lines",
         Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk\n" + agent +
             "[-HKEY_CURRENT_USER\\SOFTWARE\\Old]\n\"Old\"=\"x\"\n" + MixtalkLine + count,
         {readsCount},
         {"Agent", "Old"},
         true},
        {"hex cut off at the end",
         Header + MixtalkLine + count + "\"Bytes\"=hex:0a,\\",
         {readsCount},
         {"Bytes"},
         true},
        {"hex continued by a value line",
         Header + MixtalkLine + "\"Bytes\"=hex:0a,\\\n" + count,
         {readsCount},
         {"Bytes"},
         true},
    };
}

TEST_F(HiveFileTest, BadInputReadsWhatItCanAndKeepsTheOriginal)
{
    for (const BadInput& input : badInputs()) {
        SCOPED_TRACE(input.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hive.reg"));
        writeAll(file, input.content);

        HiveFile loaded(file, Root);
        // Every value the file still holds must read even when other lines fail.
        for (const auto& [name, value] : input.read)
            EXPECT_EQ(loaded.value(Mixtalk, QString::fromUtf8(name)), value) << name;
        for (const char* name : input.absent)
            EXPECT_EQ(loaded.value(Mixtalk, QString::fromUtf8(name)), std::nullopt) << name;

        // The first save is where a damaged original is kept aside.
        loaded.setValue(Mixtalk, QStringLiteral("Added"), text("new"));
        const QString bad = file + QStringLiteral(".bad");
        EXPECT_EQ(QFile::exists(bad), input.damaged);
        if (input.damaged) {
            // The kept copy is byte for byte the original.
            EXPECT_TRUE(readAll(bad) == input.content) << "the original is kept unchanged";
        }

        // Reopening from disk shows the save kept the readable values and added the new one.
        HiveFile saved(file, Root);
        for (const auto& [name, value] : input.read)
            EXPECT_EQ(saved.value(Mixtalk, QString::fromUtf8(name)), value) << name;
        EXPECT_EQ(saved.value(Mixtalk, QStringLiteral("Added")), text("new"));
        saved.setValue(Mixtalk, QStringLiteral("Added"), text("again"));
        // A second save keeps no further copy, which would land in .bad.1 had the saved text held
        // any unreadable line.
        EXPECT_FALSE(QFile::exists(bad + QStringLiteral(".1"))) << "the saved hive is clean";
    }
}

TEST_F(HiveFileTest, KeptOriginalsAreNumberedAndNeverOverwritten)
{
    // Both earlier copies already exist, so the next one goes to .bad.2 and neither is touched.
    writeAll(path() + QStringLiteral(".bad"), "first");
    writeAll(path() + QStringLiteral(".bad.1"), "second");
    const QByteArray damaged = MixtalkLine + "junk\n\"Agent\"=\"PEEDY\"\n";
    writeAll(path(), damaged);

    hive().setValue(Mixtalk, QStringLiteral("Count"), RegistryValue::fromDword(1));

    EXPECT_EQ(readAll(path() + QStringLiteral(".bad")), "first");
    EXPECT_EQ(readAll(path() + QStringLiteral(".bad.1")), "second");
    EXPECT_EQ(readAll(path() + QStringLiteral(".bad.2")), damaged);
    // The readable value after the junk survives the save.
    EXPECT_EQ(hive().value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));
}

// Filled by keepWarning while it is installed; the test clears it before use.
QStringList capturedWarnings;

// Keeps only warnings; other messages are dropped while it is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        capturedWarnings.append(message);
}

TEST_F(HiveFileTest, KeptOriginalIsNamedWithItsFirstUnreadableLine)
{
    writeAll(path(), Header + MixtalkLine + "junk\n\"Agent\"=\"PEEDY\"\nmore junk\n");
    HiveFile file = hive();
    capturedWarnings.clear();
    // Installed only around the two saves and put back afterwards, so messages from elsewhere are
    // not captured.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    file.setValue(Mixtalk, QStringLiteral("Count"), RegistryValue::fromDword(1));
    file.setValue(Mixtalk, QStringLiteral("Count"), RegistryValue::fromDword(2));
    qInstallMessageHandler(previous);

    // One warning for two saves: the first keeps the copy, the second finds a file that already
    // reads whole.
    EXPECT_EQ(capturedWarnings,
              QStringList{QStringLiteral("mixtalk: line 4 of %1 could not be read; the "
                                         "file as it was is kept as %1.bad")
                              .arg(path())})
        << "once, for the save that kept the copy";
}

TEST_F(HiveFileTest, MissingFoldersAreCreated)
{
    // Three folders that do not exist yet must be made by the save.
    const QString nested = m_dir.filePath(QStringLiteral("a/b/c/HKEY_CURRENT_USER.reg"));
    HiveFile(nested, Root).setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    EXPECT_EQ(HiveFile(nested, Root).value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));
}

TEST_F(HiveFileTest, UnwritableHiveFailsSilently)
{
    // A regular file where a folder would have to be.
    writeAll(m_dir.filePath(QStringLiteral("blocker")), "a regular file");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("directory.reg")));
    // One path under the file, one that also needs a folder made beneath it, and one where a
    // folder stands in the file's place.
    const QString paths[] = {
        m_dir.filePath(QStringLiteral("blocker/HKEY_CURRENT_USER.reg")),
        m_dir.filePath(QStringLiteral("blocker/sub/HKEY_CURRENT_USER.reg")),
        m_dir.filePath(QStringLiteral("directory.reg")),
    };
    for (const QString& file : paths) {
        SCOPED_TRACE(file.toStdString());
        HiveFile unwritable(file, Root);
        unwritable.setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
        // A failed save does not keep the value in memory either, so reads match the disk.
        EXPECT_EQ(unwritable.value(Mixtalk, QStringLiteral("Agent")), std::nullopt)
            << "a value that was not stored does not read back";
    }
    // Failed saves leave the blocking file and the folder as they were.
    EXPECT_EQ(readAll(m_dir.filePath(QStringLiteral("blocker"))), "a regular file");
    EXPECT_TRUE(QFileInfo(paths[2]).isDir());
}

TEST_F(HiveFileTest, ReadOnlyFolderKeepsTheOldHive)
{
    HiveFile file = hive();
    file.setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    const QByteArray before = readAll(path());

    // Runs the save in a folder made read-only; the lambda answers whether the old value still
    // reads back after that save.
    const RestrictedRun run =
        withRestrictedFolder(m_dir.path(), RestrictedFolder::Kind::ReadOnly, [&] {
            file.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
            return file.value(Mixtalk, QStringLiteral("Agent")) == text("PEEDY");
        });
    // Without the means to restrict the folder the test cannot run, so it is skipped.
    if (run == RestrictedRun::Unavailable)
        GTEST_SKIP() << "no private mount namespace for the superuser here";
    EXPECT_EQ(run, RestrictedRun::Held) << "the value that could not be stored does not read back";
    EXPECT_EQ(readAll(path()), before);
    // No temporary file or kept copy is left behind.
    EXPECT_EQ(folder(), QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});
}

// Limits the size of files this process writes; writes past it fail with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the
        // process by that signal.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        struct rlimit limit = m_previous;
        // Only the soft limit changes, so the destructor can put the old limit back.
        limit.rlim_cur = bytes;
        // active() is false when the limit could not be set, which is why the tests assert on it
        // first.
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Puts back the limit and then the signal handler it replaced.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // Copying is deleted so the process-wide limit and handler are restored once only.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    struct rlimit m_previous
    {};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

TEST_F(HiveFileTest, WriteFailingHalfWayLeavesThePreviousHiveIntact)
{
    // 4096 bytes is far below the 64 KiB value, so any rewrite carrying it fails part way.
    constexpr rlim_t Limit = 4096;
    const QByteArray big(64 * 1024, 'x');
    const struct
    {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"clean hive", Header + MixtalkLine + "\"Agent\"=\"PEEDY\"\n"},
        // the copy of the damaged original is what fails here
        {"damaged hive", Header + MixtalkLine + "\"Agent\"=\"PEEDY\"\n" + big + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hive.reg"));
        writeAll(file, c.content);
        HiveFile hiveFile(file, Root);
        // The value read before the limit is set is the one that must survive.
        ASSERT_EQ(hiveFile.value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));
        {
            FileSizeLimit limit(Limit);
            ASSERT_TRUE(limit.active());
            hiveFile.setValue(Mixtalk, QStringLiteral("Big"), RegistryValue::fromBinary(big));
        }
        // The old file must be untouched whether the failure came while writing the new hive or
        // while copying the damaged one.
        EXPECT_TRUE(readAll(file) == c.content) << "the previous hive is byte for byte intact";
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("hive.reg")})
            << "no temporary file is left behind";
        // The value that failed to store does not read back, while the old value still does.
        EXPECT_EQ(hiveFile.value(Mixtalk, QStringLiteral("Big")), std::nullopt);
        EXPECT_EQ(hiveFile.value(Mixtalk, QStringLiteral("Agent")), text("PEEDY"));

        // Outside the block the limit is gone, so the same save succeeds.
        hiveFile.setValue(Mixtalk, QStringLiteral("Big"), RegistryValue::fromBinary(big));
        EXPECT_EQ(HiveFile(file, Root).value(Mixtalk, QStringLiteral("Big")),
                  RegistryValue::fromBinary(big))
            << "without the limit the same write succeeds";
    }
}

TEST_F(HiveFileTest, ABatchIsSavedInOneRewriteWithAllItsValues)
{
    HiveFile file = hive();
    file.setValue(Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    const QByteArray before = readAll(path());
    // Counts rewrites of the file from here on; the save of Agent above is not counted.
    FileRewrites rewrites(path());

    file.beginBatch();
    // Nested: only the outer endBatch saves.
    file.beginBatch();
    for (quint32 i = 0; i < 20; ++i)
        file.setValue(Mixtalk, QStringLiteral("Value%1").arg(i), RegistryValue::fromDword(i));
    file.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
    // The inner end returns an empty text and writes nothing, though 21 changes are pending.
    EXPECT_EQ(file.endBatch(), QString()) << "an inner batch stores nothing";
    EXPECT_EQ(file.value(Mixtalk, QStringLiteral("Agent")), text("GENIE"))
        << "a batch reads its own values";
    EXPECT_TRUE(readAll(path()) == before) << "nothing reaches the file before the batch ends";
    // a hand edit while the batch is open stays, under the batch's values
    writeAll(path(), before + "\"Mood\"=\"calm\"\n");
    // A value set after the hand edit still joins the batch.
    file.setValue(Mixtalk, QStringLiteral("Value20"), RegistryValue::fromDword(20));
    // The outer end answers an empty text on success.
    EXPECT_EQ(file.endBatch(), QString());

    // One rewrite for all 22 changes.
    EXPECT_EQ(rewrites.count(), 1);
    const HiveFile saved = hive();
    for (quint32 i = 0; i <= 20; ++i)
        EXPECT_EQ(saved.value(Mixtalk, QStringLiteral("Value%1").arg(i)),
                  RegistryValue::fromDword(i))
            << i;
    EXPECT_EQ(saved.value(Mixtalk, QStringLiteral("Agent")), text("GENIE"));
    // The hand edit made while the batch was open survives the batch's save.
    EXPECT_EQ(saved.value(Mixtalk, QStringLiteral("Mood")), text("calm"));

    file.beginBatch();
    file.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
    EXPECT_EQ(file.endBatch(), QString());
    // Setting the value already held gives no rewrite.
    EXPECT_EQ(rewrites.count(), 1) << "a batch that changes nothing leaves the file alone";
}

TEST_F(HiveFileTest, ABatchThatCannotBeSavedSaysWhyAndLeavesTheFileAsItWas)
{
    // Three ways a save can fail; each case's reason is the system error text the failure must
    // contain.
    enum class Obstacle { ReadOnlyFolder, FullDisk, FileSizeLimit };
    const struct
    {
        const char* what;
        Obstacle obstacle;
        const char* reason;
    } cases[] = {
        {"read-only folder", Obstacle::ReadOnlyFolder,
         ::geteuid() == 0 ? "Read-only file system" : "Permission denied"},
        {"full disk", Obstacle::FullDisk, "No space left on device"},
        {"file size limit", Obstacle::FileSizeLimit, "File too large"},
    };
    QStringList unavailable;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hive.reg"));
        writeAll(file, Header + MixtalkLine + "\"Agent\"=\"PEEDY\"\n");
        const QByteArray before = readAll(file);
        HiveFile hiveFile(file, Root);
        const QByteArray big(64 * 1024, 'x');
        // answers whether the batch failed as it should
        const auto batchFails = [&] {
            hiveFile.beginBatch();
            hiveFile.setValue(Mixtalk, QStringLiteral("Agent"), text("GENIE"));
            hiveFile.setValue(Mixtalk, QStringLiteral("Big"), RegistryValue::fromBinary(big));
            const QString failure = hiveFile.endBatch();
            const bool forgotten =
                hiveFile.value(Mixtalk, QStringLiteral("Agent")) == text("PEEDY") &&
                hiveFile.value(Mixtalk, QStringLiteral("Big")) == std::nullopt;
            // Prints what was seen before answering, so a false result can be traced.
            if (!failure.contains(QString::fromLatin1(c.reason)) || !forgotten)
                std::fprintf(stderr, "failure: \"%s\", values forgotten: %d\n", qPrintable(failure),
                             int(forgotten));
            return failure.contains(QString::fromLatin1(c.reason)) && forgotten;
        };
        if (c.obstacle == Obstacle::FileSizeLimit) {
            // The limit holds only within this block and ends before the file is checked.
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            EXPECT_TRUE(batchFails());
        } else {
            const RestrictedRun run = withRestrictedFolder(dir.path(),
                                                           c.obstacle == Obstacle::FullDisk
                                                               ? RestrictedFolder::Kind::Full
                                                               : RestrictedFolder::Kind::ReadOnly,
                                                           batchFails);
            // Cases that cannot run here are noted while the others still run; the skip comes at
            // the end.
            if (run == RestrictedRun::Unavailable) {
                // no private mount namespace here, or no full disk for a user
                unavailable.append(QString::fromLatin1(c.what));
                continue;
            }
            EXPECT_EQ(run, RestrictedRun::Held);
        }
        // The failed batch leaves the file and the folder exactly as before.
        EXPECT_TRUE(readAll(file) == before);
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("hive.reg")});
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "not possible here: " << unavailable.join(u", ").toStdString();
}

TEST(HiveRegistryTest, EachRootKeyHasItsOwnFile)
{
    QTemporaryDir dir;
    // One registry over a folder, with a file per root key named after that root.
    HiveRegistry registry(dir.path());
    registry.setValue(RootKey::HKEY_CURRENT_USER, Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    registry.setValue(RootKey::HKEY_LOCAL_MACHINE, Mixtalk, QStringLiteral("Version"),
                      text("2.0.62"));

    EXPECT_EQ(registry.queryValue(RootKey::HKEY_CURRENT_USER, Mixtalk, QStringLiteral("Agent")),
              text("PEEDY"));
    // A value set under one root is not seen under another.
    EXPECT_EQ(registry.queryValue(RootKey::HKEY_LOCAL_MACHINE, Mixtalk, QStringLiteral("Agent")),
              std::nullopt);
    EXPECT_EQ(registry.queryValue(RootKey::HKEY_LOCAL_MACHINE, Mixtalk, QStringLiteral("Version")),
              text("2.0.62"));
    // Each file's key lines carry its own root's name.
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")))
                    .contains("[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n"
                              "\"Agent\"=\"PEEDY\"\n"));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.reg")))
                    .contains("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvid Softworks\\Mixtalk]\n"
                              "\"Version\"=\"2.0.62\"\n"));
}

TEST(HiveRegistryTest, ABatchThatCannotBeStoredNamesTheFolderAndTheReason)
{
    QTemporaryDir dir;
    // A regular file blocks making the settings folder beneath it.
    writeAll(dir.filePath(QStringLiteral("blocker")), "a regular file");
    const QString folder = dir.filePath(QStringLiteral("blocker/settings"));
    HiveRegistry registry(folder);
    registry.beginBatch();
    registry.setValue(RootKey::HKEY_CURRENT_USER, Mixtalk, QStringLiteral("Agent"), text("PEEDY"));
    registry.setValue(RootKey::HKEY_LOCAL_MACHINE, Mixtalk, QStringLiteral("Version"),
                      text("2.0.62"));
    // The batch's failure names the folder and the system's reason; a file in the path gives Not a
    // directory.
    EXPECT_EQ(
        registry.endBatch(),
        QStringLiteral("Mixtalk cannot write its settings in %1: Not a directory").arg(folder));
    // Neither value is kept after the failed batch.
    EXPECT_EQ(registry.queryValue(RootKey::HKEY_CURRENT_USER, Mixtalk, QStringLiteral("Agent")),
              std::nullopt);
    EXPECT_EQ(registry.queryValue(RootKey::HKEY_LOCAL_MACHINE, Mixtalk, QStringLiteral("Version")),
              std::nullopt);
}

TEST(HiveRegistryTest, DefaultFolderFollowsTheEnvironment)
{
    // Saves the variable and whether it was set, so it can be put back afterwards.
    const QByteArray saved = qgetenv("MIXTALK_REGISTRY");
    const bool wasSet = qEnvironmentVariableIsSet("MIXTALK_REGISTRY");

    qputenv("MIXTALK_REGISTRY", "/somewhere/registry");
    // When set, the variable gives the folder as it stands.
    EXPECT_EQ(HiveRegistry::defaultFolder(), QStringLiteral("/somewhere/registry"));
    qunsetenv("MIXTALK_REGISTRY");
    // When unset, the folder lies under Qt's generic config location.
    EXPECT_EQ(HiveRegistry::defaultFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/mixtalk"));

    // Only put back if it was set; otherwise unsetting above already left it as it was.
    if (wasSet)
        qputenv("MIXTALK_REGISTRY", saved);
}

} // namespace
