// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "dj/CommandLine.h"
#include "dj/Startup.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mixtalk"));
    // no display name: Qt would append it to every window title ("Peedy — Mixtalk")
    QApplication::setApplicationVersion(Startup::VersionText);
    QApplication::setOrganizationName(QStringLiteral("Corvid Softworks"));
    QApplication::setDesktopFileName(QStringLiteral(MIXTALK_APP_ID));
    // Qt has taken its own options (-platform, -display ...) out of the arguments by now
    return Application::Run(app, CommandLine::parse(QApplication::arguments().mid(1)));
}
