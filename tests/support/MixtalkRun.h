// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/RestrictedFolder.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

// The real program, started as a user would, with its settings, files, lock and trace in a
// scratch folder of its own and the windows tree of the source data.
class MixtalkRun
{
public:
    MixtalkRun();
    ~MixtalkRun();

    // Hides every player program, so the first start records none.
    void withoutPlayers();
    void setWindowsRoot(const QString& path)
    {
        m_environment.insert(QStringLiteral("MIXTALK_WINDOWS"), path);
    }
    // Makes the settings folder take nothing from the runs that follow, as it holds its files
    // now; false where this system cannot (the test is then skipped).
    bool restrictSettingsFolder(RestrictedFolder::Kind kind);
    // a hive file written before the start, in the registry's text export format
    void writeHive(const QString& rootName, const QByteArray& body);
    QByteArray hive(const QString& rootName) const;

    void start(const QStringList& arguments = {});
    // runs events until the trace holds a line starting with operation, or the timeout passes
    bool waitForTrace(const QString& operation, int timeoutMs = 20000);
    bool waitForStandardError(const QString& text, int timeoutMs = 20000);
    // SIGTERM unless told otherwise
    void terminate(int signalNumber = SIGTERM);
    bool waitForFinished(int timeoutMs = 20000);
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString standardError();
    QStringList trace() const;
    // the words the character spoke, without speech tags
    QStringList speeches() const;
    // Two comments spoken in turn, "A: #Title by #Artist after #PrevTitle" and "B: ...", and
    // the wave volume left alone; before start().
    void speakTwoCommentsInTurn();

    TempFolder folder;
    QProcess& process() { return m_process; }
    QProcessEnvironment& environment() { return m_environment; }

private:
    QString settingsFolder() const;

    QProcessEnvironment m_environment;
    QProcess m_process;
    bool m_settingsFolderLocked = false; // by its permissions
    QByteArray m_standardError;
};
