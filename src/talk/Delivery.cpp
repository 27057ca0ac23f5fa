// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/Delivery.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "common/Desktop.h"
#include "common/EventPump.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "common/WaveVolume.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"
#include "player/WinampLink.h"

namespace {

constexpr int RequestDeadlineMs = 30000;
constexpr quint32 FullVolume = 0xFFFFFFFF;

// A pointer resting on the character jumps to its lower right corner, so the character is
// not covered while it talks.
void movePointerOff(const AgentCharacter& character, Desktop& desktop)
{
    const QPoint pointer = desktop.cursorPosition();
    const int left = character.left();
    const int top = character.top();
    const int x = left <= pointer.x() && pointer.x() <= left + character.width()
                      ? left + character.width()
                      : pointer.x();
    const int y = top <= pointer.y() && pointer.y() <= top + character.height()
                      ? top + character.height()
                      : pointer.y();
    if (x != pointer.x() && y != pointer.y())
        desktop.setCursorPosition({x, y});
}

} // namespace

void WaitForRequest(Module1& shared, Services& services)
{
    services.events.waitUntil(
        [&shared] { return !shared.LastRequest || shared.LastRequest->status() == 0; },
        RequestDeadlineMs);
}

void DeliverWords(Module1& shared, Services& services)
{
    const ControlPanel& panel = services.panel;
    services.desktop.showCursor(false);
    if (const WaitCursor hourglass(services.desktop);
        AgentCharacter* character = shared.Character) {
        if (!shared.SpokenAnimation.isEmpty()) {
            ApplyAgentSize(shared, shared.Settings, services);
            if (panel.isChecked(Control::CentreWhileTalking))
                CentreCharacter(shared, services);
            movePointerOff(*character, services.desktop);
            character->show(true);
            shared.LastRequest = character->play(shared.SpokenAnimation);
            WaitForRequest(shared, services);
        }
        // a wait lets events run: the user may have picked another character meanwhile
        character = shared.Character;
        if (character && !shared.SpokenText.isEmpty()) {
            const bool raiseVolume = shared.Settings.WaveVolUp;
            const std::optional<quint32> savedVolume =
                raiseVolume ? services.volume.volume() : std::nullopt;
            if (savedVolume)
                services.volume.setVolume(FullVolume);
            shared.LastRequest = character->speak(shared.SpokenText);
            WaitForRequest(shared, services);
            if (savedVolume)
                services.volume.setVolume(*savedVolume);
        }
        if (shared.Character && !panel.isChecked(Control::AlwaysVisible))
            shared.Character->hide(true);
    }
    services.desktop.showCursor(true);
    // Stop, Fade, Deactivate or the program's end during the talk leave the player stopped
    if (!shared.DjActive)
        return;
    WinampLink winamp(shared, services.players);
    winamp.CmdPlay();
    winamp.CmdStopAfterTrack();
    shared.Song.StopRequested = true;
}
