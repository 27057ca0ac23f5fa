// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MissingPiece.h"
#include "support/MixtalkRun.h"
#include "support/PrivateDisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A registry export entry in CRLF text form for the machine hive. It names an uninstall string
// pointing at /usr/bin/mpd, and most tests write it before starting the program.
const QByteArray PlayerEntry =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp]\r\n"
    "\"UninstallString\"=\"\\\"/usr/bin/mpd\\\"\"\r\n";

// The string values of the Mixtalk key in a hive file, by name.
QMap<QString, QString> mixtalkValues(const QByteArray& hive)
{
    QMap<QString, QString> values;
    // Set at each bracketed key header. Values count only under the key whose path ends in the
    // program's SOFTWARE key, compared case-insensitively.
    bool inKey = false;
    // The name is quoted and may hold backslash escapes; the data is everything after "=" and is
    // kept raw.
    static const QRegularExpression value(QStringLiteral(R"re(^"((?:[^"\\]|\\.)*)"=(.*)$)re"));
    // Split on "\n"; trimmed then removes each line's "\r".
    for (QString line : QString::fromUtf8(hive).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'['))
            inKey = line.endsWith(QStringLiteral("\\SOFTWARE\\Corvid Softworks\\Mixtalk]"),
                                  Qt::CaseInsensitive);
        // Header lines do not start with a quote, so they never match as values.
        const auto match = value.match(line);
        if (inKey && match.hasMatch()) {
            QString data = match.captured(2);
            if (data.startsWith(u'"') && data.endsWith(u'"'))
                data = data.mid(1, data.size() - 2)
                           .replace(QStringLiteral("\\\""), QStringLiteral("\""))
                           .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            // A name seen twice under the key keeps its later data.
            values.insert(match.captured(1), data);
        }
    }
    return values;
}

// Starts the program, lets its first ticks pass and ends it as a session manager would.
void runThroughFirstTick(MixtalkRun& run, const QStringList& arguments = {})
{
    run.start(arguments);
    // ASSERT failures in this helper return only from the helper. Callers still go on to read the
    // hive.
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
        << run.standardError().toStdString();
    // Serves as a 1.5 s wait that keeps the process channels serviced. It returns early only if
    // the program exits on its own.
    run.process().waitForFinished(1500); // Timer1 ticks every half second
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.standardError().toStdString();
}

TEST(Startup, AFirstRunEndedBySigtermLeavesTheDefaultsAndTheCentredPosition)
{
    MixtalkRun run;
    run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    runThroughFirstTick(run);

    // The 19 values a first run is expected to store. Left and Top are taken out before comparing
    // because they depend on the screen.
    const QMap<QString, QString> expected = {
        {QStringLiteral("DisallowSSComments"), QStringLiteral("0")},
        {QStringLiteral("Agent"), QStringLiteral("PEEDY")},
        {QStringLiteral("VIP"), QStringLiteral("You")},
        {QStringLiteral("DJname"), QStringLiteral("Peedy the Parrot")},
        {QStringLiteral("Station"), QStringLiteral("Zazode Zoze Z.E.")},
        {QStringLiteral("AgentChance%"), QStringLiteral("75")},
        {QStringLiteral("AgentScale"), QStringLiteral("1.5")},
        {QStringLiteral("MaxTransWithoutDJ"), QStringLiteral("2")},
        {QStringLiteral("MaxTransWithoutDJEnabled"), QStringLiteral("1")},
        {QStringLiteral("DJAlwaysAppears"), QStringLiteral("1")},
        {QStringLiteral("CentreAgent"), QStringLiteral("0")},
        {QStringLiteral("Always"), QStringLiteral("1")},
        {QStringLiteral("Invisible"), QStringLiteral("0")},
        {QStringLiteral("RandomOrSequential"), QStringLiteral("Random")},
        {QStringLiteral("Triggers"), QStringLiteral("0")},
        {QStringLiteral("AutoLoadWinamp"), QStringLiteral("0")},
        {QStringLiteral("Language"), QStringLiteral("English (409)")},
        {QStringLiteral("WaveVolUp"), QStringLiteral("1")},
        {QStringLiteral("History"), QStringLiteral("15")},
    };
    QMap<QString, QString> stored = mixtalkValues(run.hive(QStringLiteral("HKEY_CURRENT_USER")));
    // take() removes the value so the map comparison skips it. A missing value gives an empty
    // string, whose toInt of 0 fails the checks below.
    const QString left = stored.take(QStringLiteral("Left"));
    const QString top = stored.take(QStringLiteral("Top"));
    EXPECT_EQ(stored, expected);

    // the character stood centred at its natural size: the trace has the place it was given
    const QStringList moves = run.trace().filter(QRegularExpression(QStringLiteral("^Move\t")));
    ASSERT_FALSE(moves.isEmpty());
    // The last Move trace line carries the same place, tab-separated, that was saved as Left and
    // Top.
    EXPECT_EQ(moves.last(), QStringLiteral("Move\t%1 %2").arg(left, top));
    EXPECT_GT(left.toInt(), 0);
    EXPECT_GT(top.toInt(), 0);

    const QMap<QString, QString> machine =
        mixtalkValues(run.hive(QStringLiteral("HKEY_LOCAL_MACHINE")));
    // The machine hive gains the version and a non-empty About value alongside the player entry.
    EXPECT_EQ(machine.value(QStringLiteral("Version")), QStringLiteral("2.0.62"));
    EXPECT_FALSE(machine.value(QStringLiteral("About")).isEmpty());
    EXPECT_EQ(run.trace().last(), QStringLiteral("Unload\tPEEDY"));
}

TEST(Startup, HandEditedValuesComeBackAsTheLoadAndSaveMakeThem)
{
    MixtalkRun run;
    run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    // Sixty characters; the stored VIP is expected to keep only the first 50.
    const QByteArray vip(60, 'v');
    // Hand-edited values are out of range or in other forms: 150 for the chance, a file name for
    // the agent, 9 transitions and a dword for DisallowSSComments.
    run.writeHive(QStringLiteral("HKEY_CURRENT_USER"),
                  "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n"
                  "\"AgentChance%\"=\"150\"\r\n"
                  "\"Agent\"=\"peedy.acs\"\r\n"
                  "\"History\"=\"80\"\r\n"
                  "\"VIP\"=\"" +
                      vip +
                      "\"\r\n"
                      "\"MaxTransWithoutDJ\"=\"9\"\r\n"
                      "\"DisallowSSComments\"=dword:00000001\r\n");
    runThroughFirstTick(run);

    const QMap<QString, QString> stored =
        mixtalkValues(run.hive(QStringLiteral("HKEY_CURRENT_USER")));
    // The expected results: the chance is capped at 100, the agent becomes its upper-case name, 9
    // becomes 5, and the dword comes back as string "1".
    EXPECT_EQ(stored.value(QStringLiteral("AgentChance%")), QStringLiteral("100"));
    EXPECT_EQ(stored.value(QStringLiteral("Agent")), QStringLiteral("PEEDY"));
    EXPECT_EQ(stored.value(QStringLiteral("History")), QStringLiteral("80")) << "never written";
    EXPECT_EQ(stored.value(QStringLiteral("VIP")), QString::fromLatin1(vip.left(50)));
    EXPECT_EQ(stored.value(QStringLiteral("MaxTransWithoutDJ")), QStringLiteral("5"));
    EXPECT_EQ(stored.value(QStringLiteral("DisallowSSComments")), QStringLiteral("1"));
}

TEST(Startup, InterruptAndHangupEndTheProgramAsClosingItDoes)
{
    // Each signal gets a fresh run and hive, so the second case does not see the first one's
    // settings.
    for (const int signalNumber : {SIGINT, SIGHUP}) {
        MixtalkRun run;
        run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
        run.start();
        ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));
        run.process().waitForFinished(1500);
        run.terminate(signalNumber);
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(run.exitCode(), 0) << signalNumber;
        // 21 values means the 19 defaults plus Left and Top.
        EXPECT_EQ(mixtalkValues(run.hive(QStringLiteral("HKEY_CURRENT_USER"))).size(), 21)
            << "settings and position saved";
    }
}

TEST(Startup, EndedDuringTheGreetingItEndsThereAndTheNextStartRuns)
{
    MixtalkRun run;
    run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    run.start();
    // Terminated as soon as the greeting's Speak line is traced.
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("Speak\tMixtalk version")));
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0) << run.standardError().toStdString();
    // the greeting was cut short: nothing of start-up ran after it
    const QStringList trace = run.trace();
    ASSERT_GE(trace.size(), 2);
    EXPECT_TRUE(trace[trace.size() - 2].startsWith(QStringLiteral("Speak\tMixtalk version")))
        << trace.join(u'|').toStdString();
    EXPECT_EQ(trace.last(), QStringLiteral("Unload\tPEEDY"));

    // the lock went with it: the next start loads the character again
    run.start();
    QDeadlineTimer deadline(20000);
    // Polls in 50 ms steps for up to 20 s.
    while (run.trace().count(QStringLiteral("Load\tPEEDY")) < 2 && !deadline.hasExpired())
        run.process().waitForFinished(50);
    EXPECT_EQ(run.trace().count(QStringLiteral("Load\tPEEDY")), 2);
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

TEST(Startup, TheCommandLineBecomesTheVipName)
{
    MixtalkRun run;
    run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    // The argument's surrounding spaces are expected to be trimmed off in the stored VIP.
    runThroughFirstTick(run, {QStringLiteral("  Guest ")});
    EXPECT_EQ(
        mixtalkValues(run.hive(QStringLiteral("HKEY_CURRENT_USER"))).value(QStringLiteral("VIP")),
        QStringLiteral("Guest"));
}

TEST(Startup, MissingPiecesAreReportedOnStandardErrorAndTheProgramExitsOne)
{
    MixtalkRun run;
    // With players taken away and only these two placeholder files in the windows tree, the
    // character and the player are the pieces reported missing.
    run.withoutPlayers();
    // a windows tree without Peedy
    for (const char* file : {"MSAgent/Intl/AGT0409.DLL", "LHsp/TV/tv_enua.dll"})
        run.folder.write(QStringLiteral("windows/") + QString::fromLatin1(file), "present\n");
    run.setWindowsRoot(run.folder.filePath(QStringLiteral("windows")));
    run.start();
    ASSERT_TRUE(run.waitForStandardError(QStringLiteral("Peedy")));
    run.terminate(); // closes the information window as its OK button does
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 1);

    const QString error = run.standardError();
    // The error number comes first, then the player line, then the character line.
    const qsizetype start = error.indexOf(QStringLiteral("Error -2147220991 "));
    const qsizetype winamp =
        error.indexOf(QStringLiteral("- Nullsoft Winamp Not Found, download from:"));
    const qsizetype peedy =
        error.indexOf(QStringLiteral("- MS Agent Peedy the Parrot Not Found, download from:"));
    ASSERT_GE(start, 0) << error.toStdString();
    EXPECT_LT(start, winamp);
    EXPECT_LT(winamp, peedy);
    // each missing line is followed by the line that says where to get the piece
    EXPECT_TRUE(
        error.mid(winamp).section(QStringLiteral("\r\n"), 1, 1).startsWith(QString(6, u' ')));
    EXPECT_TRUE(
        error.mid(peedy).section(QStringLiteral("\r\n"), 1, 1).startsWith(QString(5, u' ')));
    // With both placeholder files present, no core-components line is expected.
    EXPECT_FALSE(error.contains(QStringLiteral("Core Components")));
    EXPECT_TRUE(run.trace().isEmpty()) << "no character was loaded";
}

TEST(Startup, ASecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    MixtalkRun first;
    first.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    first.start();
    ASSERT_TRUE(first.waitForTrace(QStringLiteral("LanguageID")));

    QProcess second;
    // Same environment and program with no arguments, so the second copy sees the first one's
    // lock.
    second.setProcessEnvironment(first.environment());
    QElapsedTimer timer;
    timer.start();
    second.start(first.process().program(), {});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAll().isEmpty()) << "silently";
    // Checks it ends promptly rather than waiting for the first to finish.
    EXPECT_LT(timer.elapsed(), 5000);

    EXPECT_EQ(first.process().state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_EQ(first.exitCode(), 0);
    // One load in the first run's trace shows the second copy loaded no character.
    EXPECT_EQ(first.trace().count(QStringLiteral("Load\tPEEDY")), 1);
}

TEST(Startup, APlayerChoiceThatNamesNoPlayerExitsTwoWithAMessage)
{
    // Each case gives the player either as a --player option or through the MIXTALK_PLAYER
    // variable, with the text that standard error must contain.
    const struct
    {
        const char* option;
        const char* variable;
        const char* message;
    } cases[] = {
        {"winamp", nullptr, "unknown player \"winamp\""},
        {"mpd://host:port", nullptr, "mpd://host:port"},
        {"vlc:main", nullptr, "unknown player \"vlc:main\""},
        {"mpris:bad name", nullptr, "mpris:bad name"},
        {nullptr, "audacious", "unknown player \"audacious\""},
    };
    for (const auto& test : cases) {
        MixtalkRun run;
        run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
        // Only the variable case sets the environment; its null option then starts the program
        // with no arguments.
        if (test.variable)
            run.environment().insert(QStringLiteral("MIXTALK_PLAYER"),
                                     QString::fromUtf8(test.variable));
        run.start(test.option
                      ? QStringList{QStringLiteral("--player"), QString::fromUtf8(test.option)}
                      : QStringList{});
        // An invalid choice must end the program by itself, with exit code 2 and nothing traced.
        ASSERT_TRUE(run.waitForFinished()) << test.message;
        EXPECT_EQ(run.exitCode(), 2) << test.message;
        EXPECT_TRUE(run.standardError().contains(QString::fromUtf8(test.message)))
            << run.standardError().toStdString();
        EXPECT_TRUE(run.trace().isEmpty()) << "nothing started";
    }
}

TEST(Startup, APlayerThatCannotBeReachedIsNamedWithoutItsPassword)
{
    MixtalkRun run;
    run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
    // MPD_HOST's form: nothing listens on port 1 of the loopback interface
    run.start({QStringLiteral("--player"), QStringLiteral("s3cret@127.0.0.1:1")});
    ASSERT_TRUE(run.waitForStandardError(QStringLiteral("no player: mpd://127.0.0.1:1")))
        << run.standardError().toStdString();
    // The program carries on without a player and exits normally when terminated.
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_FALSE(run.standardError().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(run.standardError().count(QStringLiteral("no player:")), 1)
        << "once, not at every retry";
}

TEST(Startup, VersionAndHelpAnswerWithoutStarting)
{
    QProcess process;
    // One QProcess is reused: each start runs after the previous one has finished. --help is
    // checked only for its text, not its exit code.
    process.start(QStringLiteral(MIXTALK_BINARY), {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput().trimmed(), QByteArray("Mixtalk 2.0.62"));

    process.start(QStringLiteral(MIXTALK_BINARY), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_TRUE(process.readAllStandardOutput().contains("--player"));

    process.start(QStringLiteral(MIXTALK_BINARY), {QStringLiteral("-V")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.readAllStandardOutput().trimmed(), QByteArray("Mixtalk 2.0.62"));
    process.start(QStringLiteral(MIXTALK_BINARY), {QStringLiteral("-h")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_TRUE(process.readAllStandardOutput().contains("--player"));

    process.start(QStringLiteral(MIXTALK_BINARY), {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(process.waitForFinished(10000));
    // An unknown option exits 2 and names itself on standard error.
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("unknown option --frobnicate"));
}

TEST(Startup, WithoutADisplayItSaysSoAndExitsOne)
{
    MixtalkRun run;
    // Forces X with no display variables, so opening the window has nowhere to go.
    run.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.environment().remove(QStringLiteral("DISPLAY"));
    run.environment().remove(QStringLiteral("WAYLAND_DISPLAY"));
    run.start();
    ASSERT_TRUE(run.waitForFinished());
    // Normal exit with code 1, not a crash from the platform plugin.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.standardError().contains(QStringLiteral("no display to open the window on")))
        << run.standardError().toStdString();
}

TEST(Startup, OnAnXDisplayEachWindowCarriesItsOwnTitle)
{
    // Skips when the private display's programs are missing.
    if (const QStringList missing = PrivateDisplay::missingPrograms(); !missing.isEmpty())
        SKIP_FOR_MISSING_PIECE("the display test needs " + missing.join(u", ").toStdString());
    PrivateDisplay display;
    QString why;
    ASSERT_TRUE(display.start(&why)) << why.toStdString();

    MixtalkRun run;
    run.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.environment().insert(QStringLiteral("DISPLAY"), display.name());
    run.start();
    // "Show" in the trace means the window should now be on the display.
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("Show"))) << run.standardError().toStdString();
    QStringList names;
    const QDeadlineTimer deadline(10000);
    // Polls the window names without pausing, for up to 10 s, until both titles appear.
    do {
        names = display.windowNames();
    } while (!(names.contains(u"Mixtalk") && names.contains(u"Peedy")) && !deadline.hasExpired());
    // no "Peedy — Mixtalk": the character is a window of its own name
    EXPECT_TRUE(names.contains(u"Mixtalk")) << names.join(u" | ").toStdString();
    EXPECT_TRUE(names.contains(u"Peedy")) << names.join(u" | ").toStdString();
    run.terminate();
    EXPECT_TRUE(run.waitForFinished());
}

} // namespace
