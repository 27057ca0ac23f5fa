// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "app/Startup.h"
#include "app/StartupWindows.h"
#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "common/QtEventPump.h"
#include "common/StandardRandom.h"
#include "common/SystemClock.h"
#include "dialogs/SystemInformation.h"
#include "dialogs/frmInfo.h"
#include "platform/paths/ProgramFolders.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/players/UninstallEntry.h"
#include "platform/players/mpd/MpdBridge.h"
#include "platform/registry/HiveRegistry.h"
#include "platform/shell/QtDesktop.h"
#include "platform/shell/RunningCopy.h"
#include "platform/shell/TerminationSignals.h"
#include "platform/sound/AlsaWaveVolume.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/stage/AgentTrace.h"
#include "platform/stage/StageAgent.h"
#include "platform/windir/WindowsTree.h"
#include "settings/SettingsStore.h"
#include "watch/Watcher.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include <cstdio>

namespace {

class MainStartupWindows : public StartupWindows
{
public:
    MainStartupWindows(frmMain& window, Desktop& desktop, TerminationSignals& signals)
        : m_window(window), m_desktop(desktop), m_signals(signals)
    {}

    void loadMainWindow() override { m_window.Form_Load(); }
    void selectFirstTab() override { m_window.SSTab1->setCurrentIndex(0); }
    void removeTrayIcon() override { m_window.removeTrayIcon(); }

    void showInformation(const QString& message) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
        frmInfo info(m_desktop, ProgramFolders::programFolder());
        info.setMessage(message);
        info.centreOnScreen();
        // a termination signal ends the program here as the OK button does
        QObject::connect(&m_signals, &TerminationSignals::received, &info, &QDialog::reject);
        info.exec();
    }

private:
    frmMain& m_window;
    Desktop& m_desktop;
    TerminationSignals& m_signals;
};

} // namespace

namespace Application {

int Run(QApplication& app, const CommandLine& commandLine)
{
    RunningCopy runningCopy;
    if (runningCopy.anotherCopyRuns())
        return 0;

    HiveRegistry registry(HiveRegistry::defaultFolder());
    SettingsStore store(registry);
    UninstallEntry::RegisterInstalledPlayer(store);
    RegisterSystemInformation(store);
    WindowsTree windows(WindowsTree::defaultRoot());
    PlayerWindowTable players;
    QString playerError;
    std::unique_ptr<MpdBridge> mpd;
    if (const auto address = MpdAddress::fromEnvironment(commandLine.player, &playerError))
        mpd = std::make_unique<MpdBridge>(players, *address);
    else if (!playerError.isEmpty())
        std::fprintf(stderr, "mixtalk: %s\n", qPrintable(playerError));
    AgentTrace trace;
    SpeechEngine speech;
    StageAgent agent(windows, trace, speech);
    QtDesktop desktop;
    SystemClock clock;
    StandardRandom random;
    QtEventPump events;
    TerminationSignals signals;

    Module1 shared;
    frmMain window;
    shared.ProgramFolder = ProgramFolders::programFolder();
    WidgetPanel panel(window);
    AlsaWaveVolume volume;
    Services services{store,   panel, agent,  players, windows,
                      desktop, clock, random, events,  volume};
    shared.CommandLine = commandLine.vipName;
    window.attach(shared, services);
    // the DJ hears of a song's end at once instead of at the next poll
    if (mpd)
        QObject::connect(mpd.get(), &MpdBridge::playerChanged, &window.watcher(),
                         &Watcher::playerChanged);

    // A termination signal during start-up (the greeting lets events run) ends the program
    // as soon as start-up is through, the way closing the window does.
    bool started = false;
    bool terminationPending = false;
    QObject::connect(&signals, &TerminationSignals::received, &window, [&] {
        if (started)
            window.close();
        else
            terminationPending = true;
    });

    MainStartupWindows startupWindows(window, desktop, signals);
    if (Startup::Main(shared, services, startupWindows) == Startup::Outcome::Failed)
        return 1;
    started = true;

    // a right click on the character offers the tray's menu, also where there is no tray
    QObject::connect(&agent, &StageAgent::contextMenuRequested, window.popup_menu,
                     [&window](QPoint position) { window.popup_menu->popup(position); });
    QObject::connect(&window, &frmMain::unloaded, &app, &QCoreApplication::quit);
    if (terminationPending) {
        window.close();
        return 0;
    }
    app.setQuitOnLastWindowClosed(false);
    app.exec();
    return 0;
}

} // namespace Application
