// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MixtalkRun.h"
#include "support/SpokenWords.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <unistd.h>

// Starts from this process's environment, so any variable not overridden below reaches the program
// unchanged.
MixtalkRun::MixtalkRun() : m_environment(QProcessEnvironment::systemEnvironment())
{
    // Every folder the variables below point at exists before the program starts.
    for (const char* name : {"registry", "home", "runtime", "data", "config"})
        QDir().mkpath(folder.filePath(QString::fromLatin1(name)));
    // The runtime folder is made owner-only (0700), the mode the XDG base directory rules expect
    // of XDG_RUNTIME_DIR.
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // settingsFolder() reads this same variable back, so restrictSettingsFolder() and the
    // destructor act on the folder set here.
    m_environment.insert(QStringLiteral("MIXTALK_REGISTRY"),
                         folder.filePath(QStringLiteral("registry")));
    m_environment.insert(QStringLiteral("MIXTALK_HOME"), folder.filePath(QStringLiteral("home")));
    // The source data's windows tree is the default, and setWindowsRoot() can replace it before
    // start().
    m_environment.insert(QStringLiteral("MIXTALK_WINDOWS"),
                         QStringLiteral(MIXTALK_SOURCE_DATA_DIR) + QStringLiteral("/windows"));
    m_environment.insert(QStringLiteral("MIXTALK_AGENT_TRACE"),
                         folder.filePath(QStringLiteral("trace.txt")));
    m_environment.insert(QStringLiteral("MIXTALK_AUDIO"), QStringLiteral("null"));
    m_environment.insert(QStringLiteral("MIXTALK_PLAYER"), QStringLiteral("none"));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                         folder.filePath(QStringLiteral("runtime")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         folder.filePath(QStringLiteral("config")));
    // The offscreen platform lets the program build its windows without a display.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProgram(QStringLiteral(MIXTALK_BINARY));
}

// A program still running is killed and given up to five seconds to end. A settings folder left
// read-only gets its owner write access back.
MixtalkRun::~MixtalkRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    if (m_settingsFolderLocked)
        QFile::setPermissions(settingsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
}

QString MixtalkRun::settingsFolder() const
{
    return m_environment.value(QStringLiteral("MIXTALK_REGISTRY"));
}

// Without root, permission bits can lock the folder, but only for ReadOnly; any other kind returns
// false. Root ignores those bits, so a trial run first checks that the restriction holds here. The
// child then applies the restriction itself in a private namespace.
bool MixtalkRun::restrictSettingsFolder(RestrictedFolder::Kind kind)
{
    if (::geteuid() != 0) {
        if (kind != RestrictedFolder::Kind::ReadOnly)
            return false;
        m_settingsFolderLocked = true;
        return QFile::setPermissions(settingsFolder(),
                                     QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    if (withRestrictedFolder(settingsFolder(), kind, [] { return true; }) != RestrictedRun::Held)
        return false;
    // The lambda shares ownership of the restriction, so the restriction lives as long as QProcess
    // keeps the modifier.
    auto restricted = std::make_shared<const RestrictedFolder>(settingsFolder(), kind);
    // The modifier runs in the child before exec. A failure ends the child at once with
    // _exit(127), without running any of the parent's cleanup.
    m_process.setChildProcessModifier([restricted] {
        if (!restricted->applyInPrivateNamespace())
            ::_exit(127);
    });
    return true;
}

// PATH points at an empty folder, so no program is found by name. This takes effect only if called
// before start(), which is when the environment is handed over.
void MixtalkRun::withoutPlayers()
{
    const QString emptyFolder = folder.filePath(QStringLiteral("no-programs"));
    QDir().mkpath(emptyFolder);
    m_environment.insert(QStringLiteral("PATH"), emptyFolder);
}

// The hive goes in registry/<root>.reg, e.g. "HKEY_CURRENT_USER" gives
// registry/HKEY_CURRENT_USER.reg, with the export header put before the body.
void MixtalkRun::writeHive(const QString& rootName, const QByteArray& body)
{
    folder.write(QStringLiteral("registry/%1.reg").arg(rootName),
                 "Windows Registry Editor Version 5.00\r\n\r\n" + body);
}

QByteArray MixtalkRun::hive(const QString& rootName) const
{
    return folder.read(QStringLiteral("registry/%1.reg").arg(rootName));
}

// The environment and arguments are copied into the process here, so later changes to
// environment() affect only a later start.
void MixtalkRun::start(const QStringList& arguments)
{
    m_process.setProcessEnvironment(m_environment);
    m_process.setArguments(arguments);
    m_process.start();
    m_process.waitForStarted(10000);
}

// The trace is checked before the process state, so a line written just before the program exits
// still counts. Each 50 ms wait returns early if the program ends.
bool MixtalkRun::waitForTrace(const QString& operation, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString& line : trace()) {
            if (line.startsWith(operation))
                return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForFinished(50);
    }
    return false;
}

// After a timeout or an exit, the text is checked once more, since output may have arrived during
// the last wait.
bool MixtalkRun::waitForStandardError(const QString& text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!standardError().contains(text)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return standardError().contains(text);
        m_process.waitForReadyRead(50);
    }
    return true;
}

void MixtalkRun::terminate(int signalNumber)
{
    ::kill(pid_t(m_process.processId()), signalNumber);
}

bool MixtalkRun::waitForFinished(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}

// Reading drains the process's buffer, so output is collected here and each call returns
// everything written so far.
QString MixtalkRun::standardError()
{
    m_standardError += m_process.readAllStandardError();
    return QString::fromUtf8(m_standardError);
}

// Each non-empty line keeps only what follows its first tab; for example, "x\tSpeak\tHi" gives
// "Speak\tHi".
QStringList MixtalkRun::trace() const
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(folder.read(QStringLiteral("trace.txt")))
                                   .split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.section(u'\t', 1));
    return lines;
}

QStringList MixtalkRun::speeches() const
{
    return SpokenWords(trace());
}

// The comments file has the five header lines the reader skips, then two entries. The
// HKEY_CURRENT_USER hive makes the comments Sequential and sets WaveVolUp to "0".
void MixtalkRun::speakTwoCommentsInTurn()
{
    folder.write(QStringLiteral("home/comments.txt"),
                 "Test comments by Quennick for Corvid Softworks\r\n"
                 "Spoken in sequence, one per transition.\r\n"
                 "\r\n"
                 "\r\n"
                 "\r\n"
                 "\"Wave\" \"A: #Title by #Artist after #PrevTitle\"\r\n"
                 "\"Pleased\" \"B: #Title by #Artist after #PrevTitle\"\r\n");
    writeHive(QStringLiteral("HKEY_CURRENT_USER"),
              "[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n"
              "\"RandomOrSequential\"=\"Sequential\"\r\n"
              "\"WaveVolUp\"=\"0\"\r\n");
}
