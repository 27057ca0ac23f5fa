// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "app/ClearOfCharacter.h"
#include "app/MainStartupWindows.h"
#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "common/QtEventPump.h"
#include "common/Services.h"
#include "common/StandardRandom.h"
#include "common/SystemClock.h"
#include "dialogs/SystemInformation.h"
#include "dj/CommandLine.h"
#include "dj/Module1.h"
#include "dj/Startup.h"
#include "dj/StartupWindows.h"
#include "platform/paths/ProgramFolders.h"
#include "platform/players/Player.h"
#include "platform/players/PlayerChoice.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/players/UninstallEntry.h"
#include "platform/players/bridges/PlayerBridges.h"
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

#include <cstdio>

namespace {

// The player the user chose, or Mixtalk's own choice; nothing for "none", and nothing with the
// reason for a choice that names no player.
std::unique_ptr<Player> choosePlayer(const QString& option, QString* error)
{
    const std::optional<PlayerChoice> choice = PlayerChoice::fromOptionOrEnvironment(option, error);
    return choice ? PlayerBridges::create(*choice, error) : nullptr;
}

// Why the player cannot be reached goes to standard error once each time it changes, so a
// user who started Mixtalk from a terminal sees it; never with a password.
void reportReachability(const Player& player)
{
    if (!player.isSettled())
        return;
    static std::optional<QString> reported;
    const QString reason = player.isReachable() ? QString() : player.unreachableReason();
    if (reason == reported)
        return;
    reported = reason;
    if (reason.isEmpty())
        std::fprintf(stderr, "mixtalk: following %s\n", qPrintable(player.name()));
    else
        std::fprintf(stderr, "mixtalk: no player: %s\n", qPrintable(reason));
    std::fflush(stderr);
}

// The first try to reach the player, before start-up asks whether it runs. It ends as soon as
// the player has answered or failed; the deadline only bounds a player that hangs.
void waitForFirstAnswer(Player& player, EventPump& events)
{
    constexpr std::chrono::milliseconds Deadline{1500};
    events.waitUntil([&player] { return player.isSettled(); }, Deadline);
}

// What an installer records, written by the first start in one go. Answers why it could not
// be stored, in words for the user; empty when it was, or when it was there already.
QString recordInstallation(SettingsStore& store)
{
    SettingsStore::Batch batch(store);
    UninstallEntry::RegisterInstalledPlayer(store);
    RegisterSystemInformation(store);
    return batch.commit();
}

} // namespace

namespace Application {

int Run(QApplication& app, const CommandLine& commandLine)
{
    QString playerError;
    std::unique_ptr<Player> player = choosePlayer(commandLine.player, &playerError);
    if (!playerError.isEmpty()) {
        std::fprintf(stderr, "mixtalk: %s\n", qPrintable(playerError));
        return 2;
    }
    RunningCopy runningCopy;
    if (runningCopy.anotherCopyRuns())
        return 0;

    HiveRegistry registry(HiveRegistry::defaultFolder());
    SettingsStore store(registry);
    const QString unwritable = recordInstallation(store);
    WindowsTree windows(WindowsTree::defaultRoot());
    PlayerWindowTable players;
    std::unique_ptr<PlayerWindowAdapter> playerWindow;
    QtEventPump events;
    if (player) {
        QObject::connect(player.get(), &Player::changed, player.get(),
                         [&player] { reportReachability(*player); });
        waitForFirstAnswer(*player, events);
        reportReachability(*player);
        playerWindow = std::make_unique<PlayerWindowAdapter>(players, *player);
    }
    AgentTrace trace;
    SpeechEngine speech;
    StageAgent agent(windows, trace, speech);
    QtDesktop desktop;
    SystemClock clock;
    StandardRandom random;
    TerminationSignals signals;

    Module1 shared;
    frmMain window;
    shared.ProgramFolder = ProgramFolders::programFolder();
    WidgetPanel panel(window);
    AlsaWaveVolume volume;
    Services services{store,
                      panel,
                      agent,
                      players,
                      windows,
                      desktop,
                      clock,
                      random,
                      events,
                      volume,
                      player ? static_cast<PlayerProgram&>(*player) : RegisteredPlayerProgram()};
    shared.CommandLine = commandLine.vipName;
    window.attach(shared, services);
    window.setPlayer(player.get());
    // the DJ hears of a song's end at once instead of at the next poll
    if (player)
        QObject::connect(player.get(), &Player::changed, &window.watcher(), [&window, &player] {
            window.watcher().playerChanged(player->changedAt());
        });

    // A termination signal closes the window as the user would; one that arrives before the
    // window has loaded the settings waits for it, so that the settings are saved, not reset.
    bool terminationPending = false;
    QObject::connect(&signals, &TerminationSignals::received, &window, [&] {
        if (window.isLoaded())
            window.closeForTermination();
        else
            terminationPending = true;
    });
    const auto exitCode = [&window] { return window.settingsLost() ? 1 : 0; };

    DialogsClearOfCharacter dialogsClear(shared, desktop);
    app.installEventFilter(&dialogsClear);

    MainStartupWindows startupWindows(window, desktop, &signals);
    if (!unwritable.isEmpty()) {
        startupWindows.showInformation(
            unwritable + QStringLiteral(".\n\nMixtalk keeps its settings there and cannot start "
                                        "without them. Make the folder writable or free space "
                                        "on its disk (or name another folder in "
                                        "MIXTALK_REGISTRY), then start Mixtalk again."));
        return 1;
    }
    switch (Startup::Main(shared, services, startupWindows)) {
    case Startup::Outcome::Failed:
        return 1;
    case Startup::Outcome::Closed:
        return exitCode();
    case Startup::Outcome::Running:
        break;
    }

    // a right click on the character offers the tray's menu, also where there is no tray
    QObject::connect(&agent, &StageAgent::contextMenuRequested, &window, &frmMain::showPopupMenu);
    QObject::connect(&window, &frmMain::unloaded, &app, &QCoreApplication::quit);
    if (terminationPending) {
        window.closeForTermination();
        return exitCode();
    }
    app.setQuitOnLastWindowClosed(false);
    app.exec();
    return exitCode();
}

} // namespace Application
