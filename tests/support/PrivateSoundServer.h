// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

// A sound server of its own for one test: a session bus, PipeWire with a dummy sink that
// plays in real time, WirePlumber and PipeWire's PulseAudio interface, all in a scratch
// runtime folder, so the desktop's own server is never touched. Stopped when destroyed.
class PrivateSoundServer
{
public:
    // The node name given to the dummy sink in PipeWire's configuration, and the name compared
    // with pactl's default sink.
    static constexpr const char* sinkName = "mixtalk-dummy";

    // the programs it needs that this machine lacks
    static QStringList missingPrograms()
    {
        // Each program is looked up in PATH; the list is empty when all of them are found.
        QStringList missing;
        for (const char* program :
             {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl"}) {
            if (QStandardPaths::findExecutable(QString::fromUtf8(program)).isEmpty())
                missing.append(QString::fromUtf8(program));
        }
        return missing;
    }

    PrivateSoundServer() = default;
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;
    ~PrivateSoundServer()
    {
        // Stops the programs in the reverse of their start order, so the PulseAudio interface and
        // WirePlumber end before PipeWire and the bus they use. A program that ignores SIGTERM for
        // three seconds is killed. The scratch folder is removed only after this, since members
        // are destroyed after the destructor's body.
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(3000)) {
                (*it)->kill();
                (*it)->waitForFinished(1000);
            }
        }
    }

    // starts everything and waits until the dummy sink is the default; on failure says why
    bool start(QString* why)
    {
        const QString root = m_folder.path();
        const QString runtime = root + QStringLiteral("/run");
        // The XDG base directory rules require XDG_RUNTIME_DIR to be owned by the user and closed
        // to everyone else, which is why it gets owner-only permissions.
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PipeWire reads drop-in files from pipewire.conf.d under XDG_CONFIG_HOME, which is set to
        // root/config below.
        const QString confDir = root + QStringLiteral("/config/pipewire/pipewire.conf.d");
        QDir().mkpath(confDir);
        QFile conf(confDir + QStringLiteral("/dummy-sink.conf"));
        if (!conf.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("cannot write %1").arg(conf.fileName());
            return false;
        }
        // Declares a support.null-audio-sink node named sinkName, with two channels, that takes
        // audio and discards it.
        conf.write(QByteArrayLiteral("context.objects = [\n"
                                     "    { factory = adapter\n"
                                     "        args = {\n"
                                     "            factory.name     = support.null-audio-sink\n"
                                     "            node.name        = \"") +
                   sinkName +
                   QByteArrayLiteral("\"\n"
                                     "            node.description = \"Dummy Output\"\n"
                                     "            media.class      = \"Audio/Sink\"\n"
                                     "            audio.position   = \"FL,FR\"\n"
                                     "        }\n"
                                     "    }\n"
                                     "]\n"));
        conf.close();

        // Variables that would point a program at the desktop's sound server or display are
        // dropped. The XDG folders are pointed into the scratch folder, so nothing started here
        // reads or writes the user's own files.
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR",
                                 "DISPLAY", "WAYLAND_DISPLAY", "MIXTALK_AUDIO"})
            m_environment.remove(QString::fromUtf8(name));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        m_environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));

        // launch() copies m_environment at the moment it is called, so each variable added after a
        // launch reaches only the programs started later.
        const QString bus = QStringLiteral("unix:path=%1/bus").arg(runtime);
        if (!launch(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--address=") + bus},
                    why))
            return false;
        // dbus-daemon creates the socket file once it listens, and PipeWire is started only after
        // that.
        if (!waitFor([&] { return QFile::exists(runtime + QStringLiteral("/bus")); }, 5000)) {
            *why = QStringLiteral("the session bus did not start") + logs();
            return false;
        }
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);

        if (!launch(QStringLiteral("pipewire"), {}, why))
            return false;
        // pipewire-0 is PipeWire's socket in the runtime folder. WirePlumber and pipewire-pulse
        // connect to it, so they start only once it exists.
        if (!waitFor([&] { return QFile::exists(runtime + QStringLiteral("/pipewire-0")); },
                     5000)) {
            *why = QStringLiteral("pipewire did not start") + logs();
            return false;
        }
        if (!launch(QStringLiteral("wireplumber"), {}, why) ||
            !launch(QStringLiteral("pipewire-pulse"), {}, why))
            return false;
        // This is set after pipewire-pulse starts, for pactl and for the clients that read
        // environment().
        m_environment.insert(QStringLiteral("PULSE_SERVER"),
                             QStringLiteral("unix:%1/pulse/native").arg(runtime));
        // WirePlumber picks the default sink on its own, which can take a while. This polls pactl
        // for up to 15 seconds.
        if (!waitFor([&] { return defaultSink() == QString::fromUtf8(sinkName); }, 15000)) {
            *why = QStringLiteral("the dummy sink did not become the default (it is \"%1\")")
                       .arg(defaultSink()) +
                   logs();
            return false;
        }
        return true;
    }

    // ends one of its programs, as a crash would
    void stopProgram(const QString& program)
    {
        // Matches the name given to launch(), such as "pipewire", and kills every process with
        // that name. Killed processes stay in the list.
        for (const auto& process : m_processes) {
            if (process->program() == program) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    // the environment a client of this server runs in
    QProcessEnvironment environment() const { return m_environment; }

private:
    bool launch(const QString& program, const QStringList& arguments, QString* why)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_environment);
        // Output and errors both go to the program's log file, which logs() reads when a start
        // fails.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(logFile(program));
        process->start(program, arguments);
        // A process that did not start is freed with its unique_ptr and never enters m_processes.
        if (!process->waitForStarted(5000)) {
            *why = QStringLiteral("%1 did not start: %2").arg(program, process->errorString());
            return false;
        }
        m_processes.push_back(std::move(process));
        return true;
    }

    QString defaultSink() const
    {
        QProcess pactl;
        pactl.setProcessEnvironment(m_environment);
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
        // Empty when pactl cannot reach the server yet, fails, or takes more than three seconds;
        // waitFor treats all of these as "not yet".
        if (!pactl.waitForFinished(3000) || pactl.exitCode() != 0)
            return QString();
        return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }

    template <typename Condition> static bool waitFor(Condition condition, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested first and then polled every 50 ms, blocking the calling thread.
        // False is returned only when it still fails after timeoutMs has passed.
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    QString logFile(const QString& program) const
    {
        // For example, root/pipewire.log, named after the program as it was launched.
        return m_folder.filePath(program + QStringLiteral(".log"));
    }

    // what the programs said, for a message that explains a failed start
    QString logs() const
    {
        QString text;
        for (const auto& process : m_processes) {
            QFile log(logFile(process->program()));
            log.open(QIODevice::ReadOnly);
            // Takes at most the first 4000 bytes of each log, headed by the program's name and
            // whether it is still running.
            text += QStringLiteral("\n--- %1 (%2)\n%3")
                        .arg(process->program(),
                             process->state() == QProcess::Running ? QStringLiteral("running")
                                                                   : QStringLiteral("ended"),
                             QString::fromUtf8(log.read(4000)));
        }
        return text;
    }

    // A fresh folder under the system's temporary folder, removed with all its contents when the
    // server is destroyed.
    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
