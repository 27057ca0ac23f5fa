// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
struct PlayerState;
struct Services;

// The player buttons and the activation switch. Play, Stop, Next and Fade switch the DJ and
// the watcher's Timer1 together with the player; the captions go through the panel
// (Control::ActivateButton, Control::ActivateMenu, Control::ActivatePopup) and the tray tip through
// setTrayTip.
using TrayTip = std::function<void(const QString& tip)>;

inline const QString TipActivated = QStringLiteral("Mixtalk Activated");
inline const QString TipDeactivated = QStringLiteral("Mixtalk Deactivated");

// DjActive true, the tip and the captions of Command7 and activate_menu; Timer1 untouched.
void ActivateDj(PlayerState& player, Services& services, const TrayTip& setTrayTip);
// DjActive false, the tip and the captions of Command7 and activate_menu; Timer1 untouched.
void DeactivateDj(PlayerState& player, Services& services, const TrayTip& setTrayTip);

// The activation switch (also activate_menu and popup_activate): flips DjActive, Timer1 and
// every caption, popup_activate's included.
void Command7_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip);

// Play: activates the DJ and starts the watcher; the player gets no message. A queue that has
// run out starts again from its top. During the DJ's turn: the turn's words end and it plays.
void Command2_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip);
// Pause: pauses a running player; the DJ's state is left alone. During the DJ's turn: the
// music waits after the words until Pause or Play is pressed again.
void Command5_Click(PlayerState& player, Services& services);
// Stop: stops the watcher, deactivates the DJ and stops a running player.
void Command3_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip);
// Next: activates the DJ, stops a running player and starts the watcher, whose next tick
// moves on to the next song, round to the first at the end of the queue. During the DJ's turn:
// the turn moves on one entry.
void Command4_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip);
// Visual: starts or stops the player's visualisation.
void Command8_Click(PlayerState& player, Services& services);
// Fade: deactivates the DJ, stops the watcher and has a running player fade out and stop.
void Command6_Click(PlayerState& player, Services& services, QTimer& Timer1,
                    const TrayTip& setTrayTip);

// What starting the player program came to.
struct PlayerStart
{
    // the program was started: Open/Close and Check7 then restore the main window and bring
    // it forward (start-up does not)
    bool started = false;
    // why the program could not be started, for a message box; empty otherwise
    QString error;
};

// The program and arguments that start the player: the player's own command where it names
// one, else the registered player program (WinampPath). Empty when there is none, with the
// reason in whyNot when the player cannot be started from here.
QStringList PlayerLaunchCommand(const PlayerState& player, const Services& services,
                                QString* whyNot);

// Starts the player's program; reports one that cannot be started.
PlayerStart StartPlayer(PlayerState& player, Services& services);

// asked before Close ends a player others may be using: true to close it
using CloseQuestion = std::function<bool(const QString& question)>;

// Open/Close: starts the player when none is running and its program is known, otherwise
// closes the running one, after confirm says yes where the player asks for it. Nothing where
// the player runs on another machine.
PlayerStart Command10_Click(PlayerState& player, Services& services, const CloseQuestion& confirm);

// Auto Open/Close ticked: starts the player program when the player is not playing or paused,
// even when a stopped one is running. Nothing while the settings are loading, or on untick.
PlayerStart Check7_Click(PlayerState& player, bool settingsLoading, Services& services);

// At start-up: starts the player program when Check7 is ticked and the player is stopped or
// absent.
PlayerStart OpenPlayerAtStart(PlayerState& player, Services& services);

// When the main window unloads: closes a playing or paused player, or one stopped for a talk,
// when Check7 is ticked and the player program is known; a stopped player stays open.
void ClosePlayerAtExit(PlayerState& player, Services& services);
