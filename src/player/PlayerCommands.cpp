// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/PlayerCommands.h"

#include "common/Desktop.h"
#include "common/Services.h"
#include "panel/ControlPanel.h"
#include "player/PlayerProgram.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// An empty std::function is skipped, so a caller without a tray can pass {}.
void setTip(const TrayTip& setTrayTip, const QString& tip)
{
    if (setTrayTip)
        setTrayTip(tip);
}

// Enabling a running timer leaves its count alone, as enabling an enabled timer does nothing.
void enable(QTimer& timer)
{
    // QTimer::start on an active timer would restart its interval; the check keeps a running count
    // untouched.
    if (!timer.isActive())
        timer.start();
}

bool autoOpenClose(const Services& services)
{
    // The Auto Open/Close tick box, read afresh on each call.
    return services.panel.isChecked(Control::AutoOpenClose);
}

// the player's message, sent only where a player runs
void toRunningPlayer(PlayerState& player, Services& services, qint32 (WinampLink::*message)())
{
    // FindWinamp stores the window in WinampWindow; the member-function message is sent only when
    // a window was found.
    WinampLink winamp(player, services.players);
    if (winamp.FindWinamp())
        (winamp.*message)();
}

} // namespace

void ActivateDj(PlayerState& player, Services& services, const TrayTip& setTrayTip)
{
    // ActivatePopup's caption is left to Command7_Click, which sets it itself.
    player.DjActive = true;
    setTip(setTrayTip, TipActivated);
    services.panel.setText(Control::ActivateButton, QStringLiteral("De&activate Mixtalk"));
    services.panel.setText(Control::ActivateMenu, QStringLiteral("De&activate"));
}

void DeactivateDj(PlayerState& player, Services& services, const TrayTip& setTrayTip)
{
    player.DjActive = false;
    setTip(setTrayTip, TipDeactivated);
    services.panel.setText(Control::ActivateButton, QStringLiteral("&Activate Mixtalk"));
    services.panel.setText(Control::ActivateMenu, QStringLiteral("&Activate"));
}

void Command7_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip)
{
    if (!player.DjActive) {
        ActivateDj(player, services, setTrayTip);
        services.panel.setText(Control::ActivatePopup, QStringLiteral("De&activate"));
        enable(Timer1);
    } else {
        DeactivateDj(player, services, setTrayTip);
        services.panel.setText(Control::ActivatePopup, QStringLiteral("&Activate"));
        Timer1.stop();
    }
}

void Command2_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip)
{
    ActivateDj(player, services, setTrayTip);
    if (player.TurnRunning) {
        // During the turn the player gets no message: Play becomes a request, and clearing hold
        // keeps an earlier Pause from holding the music back.
        player.Requests.play = true;
        player.Requests.hold = false;
        return;
    }
    // Lets the watcher restart a queue that has run out at its next tick; the player itself is not
    // messaged.
    player.RestartRequested = true;
    enable(Timer1);
}

void Command5_Click(PlayerState& player, Services& services)
{
    // the turn has the player stopped: the pause is the turn's, before the music starts
    if (player.TurnRunning) {
        // Pressing Pause twice during the turn cancels the hold.
        player.Requests.hold = !player.Requests.hold;
        return;
    }
    toRunningPlayer(player, services, &WinampLink::CmdPause);
}

void Command3_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip)
{
    Timer1.stop();
    DeactivateDj(player, services, setTrayTip);
    toRunningPlayer(player, services, &WinampLink::CmdStop);
}

void Command4_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip)
{
    if (player.TurnRunning) {
        ActivateDj(player, services, setTrayTip);
        player.Requests.next = true;
        player.Requests.hold = false;
        return;
    }
    // Stopping and then enabling starts the interval afresh, since the timer is inactive when
    // enable runs.
    Timer1.stop();
    ActivateDj(player, services, setTrayTip);
    player.RestartRequested = true;
    toRunningPlayer(player, services, &WinampLink::CmdStop);
    enable(Timer1);
}

void Command8_Click(PlayerState& player, Services& services)
{
    toRunningPlayer(player, services, &WinampLink::CmdVisualisation);
}

void Command6_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip)
{
    DeactivateDj(player, services, setTrayTip);
    Timer1.stop();
    toRunningPlayer(player, services, &WinampLink::CmdFadeStop);
}

QStringList PlayerLaunchCommand(const PlayerState& player, const Services& services,
                                QString* whyNot)
{
    QString why;
    QStringList command = services.playerProgram.startCommand(&why);
    // WinampPath is used only when the player names no command and gives no reason; a reason alone
    // leaves the command empty.
    if (command.isEmpty() && why.isEmpty() && !player.WinampPath.isEmpty())
        command = QStringList{player.WinampPath};
    if (whyNot)
        *whyNot = why;
    return command;
}

PlayerStart StartPlayer(PlayerState& player, Services& services)
{
    PlayerStart result;
    QString whyNot;
    const QStringList command = PlayerLaunchCommand(player, services, &whyNot);
    if (command.isEmpty()) {
        // The error carries the player's reason, which is what Open shows for a player that cannot
        // be started from here.
        result.error = QStringLiteral("Mixtalk cannot start the player.\n\n%1").arg(whyNot);
        return result;
    }
    // The first element is the program, the rest its arguments.
    result.started = services.desktop.startProgram(command.first(), command.mid(1));
    if (result.started) {
        // Tells the player's program it was started here, so Close may end it without a question.
        services.playerProgram.startedHere();
    } else {
        const QFileInfo file(command.first());
        // The reason is found after the failure by looking at the file: missing, not executable,
        // otherwise a plain failure.
        const QString why = !file.exists()         ? QStringLiteral("there is no such file")
                            : !file.isExecutable() ? QStringLiteral("the file is not a program")
                                                   : QStringLiteral("the program did not start");
        result.error =
            QStringLiteral("Mixtalk could not start the player program \"%1\": %2.\n\n"
                           "The player's entry in HKEY_LOCAL_MACHINE.reg names this program; "
                           "install the player again or correct the entry.")
                .arg(command.first(), why);
    }
    return result;
}

namespace {

// a player program that Open could start: registered, or named by the player itself
bool startable(const PlayerState& player, const Services& services)
{
    QString whyNot;
    // A player with a reason counts as startable, so Open reaches StartPlayer and reports that
    // reason.
    return !PlayerLaunchCommand(player, services, &whyNot).isEmpty() || !whyNot.isEmpty();
}

} // namespace

PlayerStart Command10_Click(PlayerState& player, Services& services, const CloseQuestion& confirm)
{
    // A player on another machine: Open/Close does nothing.
    if (!services.playerProgram.openCloseUnavailable().isEmpty())
        return {};
    WinampLink winamp(player, services.players);
    const WindowHandle window = winamp.FindWinamp();
    const qint32 status = winamp.PlayerStatus();
    // PlayerStatus answers 0, Stopped, when no window exists; with no window and nothing
    // startable, control falls to ClosePlayer, which finds no window and sends nothing.
    if (startable(player, services) && status == WinampLink::Stopped && window == 0)
        return StartPlayer(player, services);
    if (window != 0) {
        const QString question = services.playerProgram.closeQuestion();
        // An empty question closes without asking; a missing confirm counts as no.
        if (!question.isEmpty() && !(confirm && confirm(question)))
            return {};
    }
    winamp.ClosePlayer();
    return {};
}

PlayerStart Check7_Click(PlayerState& player, bool settingsLoading, Services& services)
{
    // The settingsLoading test keeps a tick restored from settings from starting the player; an
    // unticked box does nothing.
    if (settingsLoading || !autoOpenClose(services) ||
        !services.playerProgram.openCloseUnavailable().isEmpty())
        return {};
    WinampLink winamp(player, services.players);
    // Stopped covers a running player that is stopped as well as no player at all.
    if (winamp.PlayerStatus() == WinampLink::Stopped && startable(player, services))
        return StartPlayer(player, services);
    return {};
}

PlayerStart OpenPlayerAtStart(PlayerState& player, Services& services)
{
    WinampLink winamp(player, services.players);
    if (winamp.PlayerStatus() == WinampLink::Stopped && autoOpenClose(services) &&
        services.playerProgram.openCloseUnavailable().isEmpty() && startable(player, services))
        return StartPlayer(player, services);
    return {};
}

void ClosePlayerAtExit(PlayerState& player, Services& services)
{
    WinampLink winamp(player, services.players);
    // a player the DJ stopped for its turn counts as playing
    const bool playing = winamp.PlayerStatus() >= WinampLink::Playing || player.TurnRunning;
    if (autoOpenClose(services) && playing && startable(player, services) &&
        services.playerProgram.openCloseUnavailable().isEmpty())
        winamp.ClosePlayer();
}
