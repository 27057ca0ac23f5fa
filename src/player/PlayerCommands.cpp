// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/PlayerCommands.h"

#include "app/Module1.h"
#include "app/Services.h"
#include "common/Desktop.h"
#include "player/WinampLink.h"
#include "settings/ControlPanel.h"

#include <QFileInfo>
#include <QTimer>

namespace {

const QString Command7 = QStringLiteral("Command7");
const QString ActivateMenu = QStringLiteral("activate_menu");
const QString PopupActivate = QStringLiteral("popup_activate");

void setTip(const TrayTip& setTrayTip, const QString& tip)
{
    if (setTrayTip)
        setTrayTip(tip);
}

// Enabling a running timer leaves its count alone, as enabling an enabled timer does nothing.
void enable(QTimer& timer)
{
    if (!timer.isActive())
        timer.start();
}

bool autoOpenClose(const Services& services)
{
    return services.panel.isChecked(QStringLiteral("Check7"));
}

} // namespace

void ActivateDj(Module1& shared, Services& services, const TrayTip& setTrayTip)
{
    shared.DjActive = true;
    setTip(setTrayTip, TipActivated);
    services.panel.setText(Command7, QStringLiteral("De&activate Mixtalk"));
    services.panel.setText(ActivateMenu, QStringLiteral("De&activate"));
}

void DeactivateDj(Module1& shared, Services& services, const TrayTip& setTrayTip)
{
    shared.DjActive = false;
    setTip(setTrayTip, TipDeactivated);
    services.panel.setText(Command7, QStringLiteral("&Activate Mixtalk"));
    services.panel.setText(ActivateMenu, QStringLiteral("&Activate"));
}

void Command7_Click(Module1& shared, Services& services, QTimer& Timer1, const TrayTip& setTrayTip)
{
    if (!shared.DjActive) {
        ActivateDj(shared, services, setTrayTip);
        services.panel.setText(PopupActivate, QStringLiteral("De&activate"));
        enable(Timer1);
    } else {
        DeactivateDj(shared, services, setTrayTip);
        services.panel.setText(PopupActivate, QStringLiteral("&Activate"));
        Timer1.stop();
    }
}

void Command2_Click(Module1& shared, Services& services, QTimer& Timer1, const TrayTip& setTrayTip)
{
    ActivateDj(shared, services, setTrayTip);
    enable(Timer1);
}

void Command5_Click(Module1& shared, Services& services)
{
    WinampLink winamp(shared, services.players);
    if (winamp.FindWinamp())
        winamp.CmdPause();
}

void Command3_Click(Module1& shared, Services& services, QTimer& Timer1, const TrayTip& setTrayTip)
{
    Timer1.stop();
    DeactivateDj(shared, services, setTrayTip);
    WinampLink winamp(shared, services.players);
    if (winamp.FindWinamp())
        winamp.CmdStop();
}

void Command4_Click(Module1& shared, Services& services, QTimer& Timer1, const TrayTip& setTrayTip)
{
    Timer1.stop();
    ActivateDj(shared, services, setTrayTip);
    WinampLink winamp(shared, services.players);
    if (winamp.FindWinamp())
        winamp.CmdStop();
    enable(Timer1);
}

void Command8_Click(Module1& shared, Services& services)
{
    WinampLink winamp(shared, services.players);
    if (winamp.FindWinamp())
        winamp.CmdVisualisation();
}

void Command6_Click(Module1& shared, Services& services, QTimer& Timer1, const TrayTip& setTrayTip)
{
    DeactivateDj(shared, services, setTrayTip);
    Timer1.stop();
    WinampLink winamp(shared, services.players);
    if (winamp.FindWinamp())
        winamp.CmdFadeStop();
}

QStringList PlayerLaunchCommand(const QString& path)
{
    // Without arguments the daemon reads ~/.config/mpd/mpd.conf, else /etc/mpd.conf; a
    // desktop player opens its own window.
    return {path};
}

PlayerStart StartPlayer(Module1& shared, Services& services)
{
    PlayerStart result;
    const QStringList command = PlayerLaunchCommand(shared.WinampPath);
    result.started = services.desktop.startProgram(command.first(), command.mid(1));
    if (!result.started) {
        const QFileInfo file(shared.WinampPath);
        const QString why = !file.exists()         ? QStringLiteral("there is no such file")
                            : !file.isExecutable() ? QStringLiteral("the file is not a program")
                                                   : QStringLiteral("the program did not start");
        result.error =
            QStringLiteral("Mixtalk could not start the player program \"%1\": %2.\n\n"
                           "The player's entry in HKEY_LOCAL_MACHINE.reg names this program; "
                           "install the player again or correct the entry.")
                .arg(shared.WinampPath, why);
    }
    return result;
}

PlayerStart Command10_Click(Module1& shared, Services& services)
{
    WinampLink winamp(shared, services.players);
    const WindowHandle window = winamp.FindWinamp();
    const qint32 status = winamp.PlayerStatus();
    if (!shared.WinampPath.isEmpty() && status == WinampLink::Stopped && window == 0)
        return StartPlayer(shared, services);
    winamp.ClosePlayer();
    return {};
}

PlayerStart Check7_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading || !autoOpenClose(services))
        return {};
    WinampLink winamp(shared, services.players);
    if (winamp.PlayerStatus() == WinampLink::Stopped && !shared.WinampPath.isEmpty())
        return StartPlayer(shared, services);
    return {};
}

PlayerStart OpenPlayerAtStart(Module1& shared, Services& services)
{
    WinampLink winamp(shared, services.players);
    if (winamp.PlayerStatus() == WinampLink::Stopped && !shared.WinampPath.isEmpty() &&
        autoOpenClose(services))
        return StartPlayer(shared, services);
    return {};
}

void ClosePlayerAtExit(Module1& shared, Services& services)
{
    WinampLink winamp(shared, services.players);
    const qint32 status = winamp.PlayerStatus();
    if (autoOpenClose(services) && status >= WinampLink::Playing && !shared.WinampPath.isEmpty())
        winamp.ClosePlayer();
}
