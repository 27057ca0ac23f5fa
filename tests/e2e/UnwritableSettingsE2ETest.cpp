// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MixtalkRun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

// A settings folder that takes nothing: read-only, on a full disk, or where a regular file
// stands in the way. The program says which folder and why, and loses nothing silently.
namespace {

const QByteArray PlayerEntry =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp]\r\n"
    "\"UninstallString\"=\"\\\"/usr/bin/mpd\\\"\"\r\n";

enum class Obstacle { ReadOnly, Full, RegularFileInTheWay };

struct Case
{
    const char* what;
    Obstacle obstacle;
    const char* reason;
};

const Case Cases[] = {
    {"read-only folder", Obstacle::ReadOnly,
     ::geteuid() == 0 ? "Read-only file system" : "Permission denied"},
    {"full disk", Obstacle::Full, "No space left on device"},
    {"regular file in the way", Obstacle::RegularFileInTheWay, "Not a directory"},
};

// Puts the obstacle in the way of run's settings folder and answers that folder; empty when
// this system cannot (the case is then passed over).
QString obstruct(MixtalkRun& run, Obstacle obstacle)
{
    if (obstacle == Obstacle::RegularFileInTheWay) {
        run.folder.write(QStringLiteral("blocker"), "a regular file");
        const QString folder = run.folder.filePath(QStringLiteral("blocker/registry"));
        run.environment().insert(QStringLiteral("MIXTALK_REGISTRY"), folder);
        return folder;
    }
    const bool restricted =
        run.restrictSettingsFolder(obstacle == Obstacle::Full ? RestrictedFolder::Kind::Full
                                                              : RestrictedFolder::Kind::ReadOnly);
    return restricted ? run.environment().value(QStringLiteral("MIXTALK_REGISTRY")) : QString();
}

// A player program on the PATH, which a first start records as installed.
void installPlayerProgram(MixtalkRun& run)
{
    const QString programs = run.folder.filePath(QStringLiteral("programs"));
    run.folder.write(QStringLiteral("programs/mpd"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(QDir(programs).filePath(QStringLiteral("mpd")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    run.environment().insert(QStringLiteral("PATH"), programs);
}

TEST(UnwritableSettings, AFirstStartNamesTheFolderAndTheReasonAndExitsOne)
{
    QStringList unavailable;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        MixtalkRun run;
        installPlayerProgram(run);
        const QString folder = obstruct(run, c.obstacle);
        if (folder.isEmpty()) {
            unavailable.append(QString::fromLatin1(c.what));
            continue;
        }
        run.start();
        const QString expected = QStringLiteral("Mixtalk cannot write its settings in %1: %2")
                                     .arg(folder, QString::fromLatin1(c.reason));
        ASSERT_TRUE(run.waitForStandardError(expected)) << run.standardError().toStdString();
        run.terminate(); // closes the information window as its OK button does
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 1);
        EXPECT_FALSE(run.standardError().contains(QStringLiteral("Winamp Not Found")))
            << "the player is installed";
        EXPECT_TRUE(run.trace().isEmpty()) << "no character was loaded";
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "not possible here: " << unavailable.join(u", ").toStdString();
}

TEST(UnwritableSettings, SettingsThatCannotBeSavedAtTheEndAreReportedAndTheExitStatusIsOne)
{
    QStringList unavailable;
    for (const Case& c : Cases) {
        if (c.obstacle == Obstacle::RegularFileInTheWay)
            continue; // a folder that never was cannot hold a first start's settings
        SCOPED_TRACE(c.what);
        MixtalkRun run;
        run.writeHive(QStringLiteral("HKEY_LOCAL_MACHINE"), PlayerEntry);
        run.start();
        ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));
        run.terminate();
        ASSERT_TRUE(run.waitForFinished());
        ASSERT_EQ(run.exitCode(), 0) << run.standardError().toStdString();
        const QByteArray before = run.hive(QStringLiteral("HKEY_CURRENT_USER"));
        ASSERT_TRUE(before.contains("\"VIP\"=\"You\""));

        const QString folder = obstruct(run, c.obstacle);
        if (folder.isEmpty()) {
            unavailable.append(QString::fromLatin1(c.what));
            continue;
        }
        run.start({QStringLiteral("Guest")}); // a VIP name the end saves
        ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
            << run.standardError().toStdString();
        run.process().waitForFinished(1000);
        run.terminate();
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        const QString error = run.standardError();
        EXPECT_TRUE(error.contains(QStringLiteral("The settings were not saved. Mixtalk cannot "
                                                  "write its settings in %1: %2")
                                       .arg(folder, QString::fromLatin1(c.reason))))
            << error.toStdString();
        EXPECT_TRUE(run.hive(QStringLiteral("HKEY_CURRENT_USER")) == before);
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "not possible here: " << unavailable.join(u", ").toStdString();
}

} // namespace
