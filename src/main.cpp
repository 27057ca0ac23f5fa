// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "dj/CommandLine.h"
#include "dj/Startup.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// Qt ends the process with abort() when no display answers; a user gets a plain message and
// exit status 1 instead.
void messagesWhileOpeningTheDisplay(QtMsgType type, const QMessageLogContext& context,
                                    const QString& message)
{
    if (type != QtFatalMsg) {
        g_qtMessages(type, context, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "mixtalk: no display to open the window on (%s).\n"
                 "Start Mixtalk in a desktop session, or set DISPLAY or WAYLAND_DISPLAY.\n",
                 display.isEmpty() ? "DISPLAY is not set"
                                   : qPrintable(QStringLiteral("DISPLAY %1 does not answer")
                                                    .arg(QString::fromLocal8Bit(display))));
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    // a player connection that dies mid-write must report an error, not end the program
    std::signal(SIGPIPE, SIG_IGN);

    // The character must stand where the user left it, which Wayland does not let a program
    // decide: run through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = CommandLine::parse(arguments);
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "mixtalk: %s\n\n%s", qPrintable(commandLine.error),
                     qPrintable(CommandLine::usage()));
        return 2;
    }
    if (commandLine.help) {
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::printf("Mixtalk %s\n", qPrintable(Startup::VersionText));
        return 0;
    }

    g_qtMessages = qInstallMessageHandler(messagesWhileOpeningTheDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_qtMessages);
    QApplication::setApplicationName(QStringLiteral("mixtalk"));
    // no display name: Qt would append it to every window title ("Peedy — Mixtalk")
    QApplication::setApplicationVersion(Startup::VersionText);
    QApplication::setOrganizationName(QStringLiteral("Corvid Softworks"));
    QApplication::setDesktopFileName(QStringLiteral(MIXTALK_APP_ID));
    // Qt has taken its own options (-platform, -display ...) out of the arguments by now
    return Application::Run(app, CommandLine::parse(QApplication::arguments().mid(1)));
}
