// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/Startup.h"
#include "dj/Prerequisites.h"
#include "dj/StartupWindows.h"
#include "support/DjFixture.h"
#include "support/ScriptedPlayer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Stands in for the real windows: it records each call as a short word in call order and keeps the
// last information message. It never reports the main window as unloaded, so startup is never
// stopped on that account.
class RecordingWindows : public StartupWindows
{
public:
    void loadMainWindow() override { calls.append(QStringLiteral("load")); }
    void selectFirstTab() override { calls.append(QStringLiteral("tab")); }
    void placeMainWindowClearOfCharacter() override { calls.append(QStringLiteral("place")); }
    void removeTrayIcon() override { calls.append(QStringLiteral("untray")); }
    void showInformation(const QString& message) override { information = message; }
    // Empty warnings are dropped, so the list holds only warnings that carry text.
    void warn(const QString& message) override
    {
        if (!message.isEmpty())
            warnings.append(message);
    }
    bool mainWindowUnloaded() const override { return false; }

    QStringList calls;
    QString information;
    QStringList warnings;
};

class StartupTest : public ::testing::Test
{
protected:
    // Writes the uninstall string where Prerequisites reads the player's path; tests that skip
    // this run as if no player were installed.
    void registerPlayer(const QString& uninstallString)
    {
        f.store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, Prerequisites::UninstallKey,
                           Prerequisites::UninstallValue, REG_SZ, uninstallString);
    }
    void removeFile(const QString& name) { QFile::remove(f.folder.filePath(name)); }
    // Runs the whole startup against the fixture and the recording windows.
    Startup::Outcome run() { return Startup::Main(f.shared, f.services, windows); }

    DjFixture f;
    RecordingWindows windows;
};

// With no player registered and the character file removed, two pieces are missing. They are
// listed in one message: a header with a trailing space, a blank line, then for each piece a "Not
// Found" line followed by its source, indented six spaces for the player and five for the
// character. Only the tray icon is removed; nothing is traced and the wait cursor is left off.
TEST_F(StartupTest, MissingPiecesAreReportedTogetherInTheirOrder)
{
    removeFile(QStringLiteral("windows/MSAgent/Chars/Peedy.acs"));
    ASSERT_EQ(run(), Startup::Outcome::Failed);

    const QStringList lines = windows.information.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << windows.information.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Error -2147220991 "));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("- Nullsoft Winamp Not Found, download from:"));
    EXPECT_TRUE(lines[3].startsWith(QString(6, u' ') + QStringLiteral("sudo apt-get install mpd")));
    EXPECT_EQ(lines[4], QStringLiteral("- MS Agent Peedy the Parrot Not Found, download from:"));
    EXPECT_TRUE(lines[5].startsWith(QString(5, u' ')) && !lines[5].startsWith(QString(6, u' ')));

    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("untray")}) << "nothing else started";
    EXPECT_TRUE(f.traceLines().isEmpty());
    EXPECT_FALSE(f.desktop.waitCursor);
}

// The player is registered here, so only the two removed files are reported and neither the player
// nor the character is named.
TEST_F(StartupTest, EveryMissingFileHasItsLine)
{
    registerPlayer(QStringLiteral("\"/usr/bin/mpd\""));
    removeFile(QStringLiteral("windows/MSAgent/Intl/AGT0409.DLL"));
    removeFile(QStringLiteral("windows/LHsp/TV/tv_enua.dll"));
    ASSERT_EQ(run(), Startup::Outcome::Failed);
    EXPECT_TRUE(windows.information.contains(
        QStringLiteral("\r\n- MS Agent Core Components Not Found, download from:\r\n")));
    EXPECT_TRUE(windows.information.contains(QStringLiteral(
        "\r\n- Lernout-Hauspie TruVoice Text to Speech Engine Not Found, download from:\r\n")));
    EXPECT_FALSE(windows.information.contains(QStringLiteral("Winamp")));
    EXPECT_FALSE(windows.information.contains(QStringLiteral("Peedy")));
}

// Version and About are written before the failure, and a second run must not add registry writes
// when both values already match.
TEST_F(StartupTest, RecordsItsIdentityEvenWhenItCannotStart)
{
    ASSERT_EQ(run(), Startup::Outcome::Failed);
    const QString key = SettingsStore::MixtalkKey;
    EXPECT_EQ(f.store.ReadValue(RootKey::HKEY_LOCAL_MACHINE, key, QStringLiteral("Version")),
              QStringLiteral("2.0.62"));
    EXPECT_EQ(f.store.ReadValue(RootKey::HKEY_LOCAL_MACHINE, key, QStringLiteral("About")),
              Startup::AboutNotice);
    const int writes = f.registry.writes();
    run();
    EXPECT_EQ(f.registry.writes(), writes) << "unchanged values are not written again";
}

// The quoted part of the uninstall string becomes the player path, and its trailing argument is
// dropped. The command line "  Guest " is trimmed to the VIP name. The windows must be loaded,
// tabbed and placed in that order.
TEST_F(StartupTest, AHealthyStartLoadsSettingsCentresTheCharacterAndTakesTheVipName)
{
    registerPlayer(QStringLiteral("\"/usr/bin/mpd\" --no-daemon"));
    f.shared.CommandLine = QStringLiteral("  Guest ");
    ASSERT_EQ(run(), Startup::Outcome::Running);

    EXPECT_EQ(f.shared.WinampPath, QStringLiteral("/usr/bin/mpd"));
    EXPECT_TRUE(f.shared.WindowsFolder.endsWith(u'\\'));
    EXPECT_TRUE(f.shared.SettingsLoading) << "cleared by the first tick only";
    EXPECT_TRUE(f.shared.DjActive);
    EXPECT_EQ(f.shared.Settings.VipName, QStringLiteral("Guest"));
    EXPECT_EQ(f.panel.text(Control::VipName), QStringLiteral("Guest"));
    EXPECT_EQ(f.panel.text(Control::CommentCount), QStringLiteral("No Cfg"));
    EXPECT_EQ(f.shared.Settings.PickRange, 1);
    EXPECT_EQ(windows.calls, (QStringList{QStringLiteral("load"), QStringLiteral("tab"),
                                          QStringLiteral("place")}));
    // 1024 x 740 work area, 128 x 128 character
    EXPECT_EQ(f.shared.Character->left(), 448);
    EXPECT_EQ(f.shared.Character->top(), 306);
    EXPECT_TRUE(f.desktop.started.isEmpty()) << "Check7 is not ticked";
    EXPECT_FALSE(f.desktop.waitCursor);
}

// Stored Left and Top settings of 40 and 30 replace the centred place.
TEST_F(StartupTest, AStoredPositionWinsOverTheCentre)
{
    registerPlayer(QStringLiteral("\"/usr/bin/mpd\""));
    f.writeSetting(QStringLiteral("Left"), QStringLiteral("40"));
    f.writeSetting(QStringLiteral("Top"), QStringLiteral("30"));
    ASSERT_EQ(run(), Startup::Outcome::Running);
    EXPECT_EQ(f.shared.Character->left(), 40);
    EXPECT_EQ(f.shared.Character->top(), 30);
}

// A player reporting status 1 makes startup resize and show the character and speak only a tone
// reset. The fake clock must move exactly 1000 ms, and no player is launched.
TEST_F(StartupTest, APlayerAlreadyRunningGetsTheCharacterShownInsteadOfAGreeting)
{
    registerPlayer(QStringLiteral("\"/usr/bin/mpd\""));
    ScriptedPlayer player;
    player.setStatus(1);
    f.players.add(player);
    const qint64 before = f.clock.steadyMilliseconds();
    ASSERT_EQ(run(), Startup::Outcome::Running);
    const QStringList trace = f.traceLines();
    EXPECT_TRUE(trace.contains(QStringLiteral("Size\t192 192"))) << trace.join(u'|').toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("Show\t1")));
    EXPECT_TRUE(trace.contains(QStringLiteral("Speak\t\\Chr=Normal\\")));
    EXPECT_EQ(f.clock.steadyMilliseconds() - before, 1000);
    EXPECT_TRUE(f.desktop.started.isEmpty()) << "the player already runs";
}

// A player that answers counts as installed with no registry entry; WinampPath then stays empty.
TEST_F(StartupTest, APlayerThatAnswersCountsAsInstalledWithoutItsEntry)
{
    // no uninstall entry: the player runs on another machine, or was installed by hand
    ScriptedPlayer player;
    f.players.add(player);
    EXPECT_EQ(run(), Startup::Outcome::Running) << windows.information.toStdString();
    EXPECT_TRUE(f.shared.WinampPath.isEmpty());
}

// With AutoLoadWinamp set, the player is launched once with just its path as the command.
TEST_F(StartupTest, AStoppedPlayerIsStartedWhenAskedTo)
{
    registerPlayer(QStringLiteral("\"/usr/bin/mpd\""));
    f.writeSetting(QStringLiteral("AutoLoadWinamp"), QStringLiteral("1"));
    ASSERT_EQ(run(), Startup::Outcome::Running);
    EXPECT_EQ(f.desktop.started, QList<QStringList>{QStringList{QStringLiteral("/usr/bin/mpd")}});
}

// A quoted string gives what lies between the quotes, trimmed, with any arguments dropped. A lone
// quote gives an empty path.
TEST(Prerequisites, WinampPathComesFromTheUninstallString)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"C:\\Apps\\Player\\player.exe\" /S", "C:\\Apps\\Player\\player.exe"},
        {"C:\\Apps\\player.exe", ":\\Apps\\player.exe"}, // no quote: only the first character goes
        {"\" /usr/bin/mpd \"", "/usr/bin/mpd"},
        {"\"", ""},
    };
    for (const auto& [uninstall, path] : cases)
        EXPECT_EQ(Prerequisites::WinampPathFrom(QString::fromUtf8(uninstall)),
                  QString::fromUtf8(path))
            << uninstall;
}

// A negative number keeps its minus sign; a positive one gets a blank in the sign's place, hence
// the two spaces in "Error  321 x".
TEST(Startup, ErrorMessagesCarryTheSignOrABlank)
{
    EXPECT_EQ(Startup::ErrorMessage(-5, QStringLiteral("x")), QStringLiteral("Error -5 x"));
    EXPECT_EQ(Startup::ErrorMessage(321, QStringLiteral("x")), QStringLiteral("Error  321 x"));
}

} // namespace
