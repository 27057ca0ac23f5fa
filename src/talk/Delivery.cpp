// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/Delivery.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/Stage.h"
#include "common/Desktop.h"
#include "common/EventPump.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "common/WaveVolume.h"
#include "panel/ControlPanel.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "talk/TalkState.h"

namespace {

// Every wait on the character's request, in WaitForRequest and in DeliverWords, gives up after
// this long even if the request is not done.
constexpr std::chrono::milliseconds RequestDeadline{30000};
// When WaveVolUp is on, the wave volume is set to this while the words are spoken, and the saved
// level is put back afterwards.
constexpr quint32 FullVolume = 0xFFFFFFFF;

// A pointer resting on the character jumps to its lower right corner, so the character is
// not covered while it talks.
void movePointerOff(const AgentCharacter& character, Desktop& desktop)
{
    const QPoint pointer = desktop.cursorPosition();
    const int left = character.left();
    const int top = character.top();
    // The edges count as inside. For example, with left 100 and width 50, a pointer at x 120 gets
    // x 150, and a pointer at x 200 keeps 200.
    const int x = left <= pointer.x() && pointer.x() <= left + character.width()
                      ? left + character.width()
                      : pointer.x();
    const int y = top <= pointer.y() && pointer.y() <= top + character.height()
                      ? top + character.height()
                      : pointer.y();
    // The pointer moves only when both coordinates changed, that is when it lies inside the
    // character's rectangle; a pointer inside just one of the spans stays put.
    if (x != pointer.x() && y != pointer.y())
        desktop.setCursorPosition({x, y});
}

} // namespace

void WaitForRequest(const Stage& stage, Services& services)
{
    // The wait ends when there is no request or its status reads 0, the finished state this code
    // tests everywhere.
    services.events.waitUntil(
        [&stage] { return !stage.LastRequest || stage.LastRequest->status() == 0; },
        RequestDeadline);
}

bool WordsCut(const PlayerState& player)
{
    // A Play or Next request still pending ends the words, and so does the DJ being off.
    return !player.DjActive || player.Requests.play || player.Requests.next;
}

Task DeliverWords(TalkState& talk, Stage& stage, const DjSettings& settings, PlayerState& player,
                  Services& services)
{
    const ControlPanel& panel = services.panel;
    // a Test Phrase said meanwhile replaces LastRequest, and the wait follows it
    const auto requestDone = [&stage, &player, &services] {
        // Each call starts a fresh wait. The condition reads stage.LastRequest each time it is
        // checked, so it follows whichever request is current.
        return Until(
            services.events,
            [&stage, &player] {
                return !stage.LastRequest || stage.LastRequest->status() == 0 || WordsCut(player);
            },
            RequestDeadline);
    };
    // The pointer is hidden for the whole delivery and shown again at the end, also when there is
    // no character.
    services.desktop.showCursor(false);
    // The hourglass is declared in the if's init-statement, so it lasts through both waits and
    // goes when the block ends, before the pointer is shown again.
    if (const WaitCursor hourglass(services.desktop); AgentCharacter* character = stage.Character) {
        // the words are readied while the animation plays
        if (!talk.SpokenText.isEmpty())
            character->prepareSpeech(talk.SpokenText);
        // With no animation, the character is not sized, centred or shown here; only the speech
        // below runs.
        if (!talk.SpokenAnimation.isEmpty()) {
            ApplyAgentSize(stage, settings, services);
            if (panel.isChecked(Control::CentreWhileTalking))
                CentreCharacter(stage, services);
            // The pointer is moved after sizing and centring, so it is tested against the
            // character's final place.
            movePointerOff(*character, services.desktop);
            character->show(true);
            stage.LastRequest = character->play(talk.SpokenAnimation);
            co_await requestDone();
        }
        // a wait lets events run: the user may have picked another character meanwhile
        character = stage.Character;
        if (character && !talk.SpokenText.isEmpty() && !WordsCut(player)) {
            const bool raiseVolume = settings.WaveVolUp;
            // This holds nothing when WaveVolUp is off or volume() gives no value; then the volume
            // is neither raised nor restored.
            const std::optional<quint32> savedVolume =
                raiseVolume ? services.volume.volume() : std::nullopt;
            if (savedVolume)
                services.volume.setVolume(FullVolume);
            stage.LastRequest = character->speak(talk.SpokenText);
            co_await requestDone();
            // The volume is restored however the wait ended: the words finished, they were cut, or
            // the deadline passed.
            if (savedVolume)
                services.volume.setVolume(*savedVolume);
        }
        // The character is stopped only when the words were cut and the last request has not
        // finished. For example, pressing Next mid-sentence leaves the status nonzero, so the
        // speech is stopped.
        if (stage.Character && WordsCut(player) &&
            !(stage.LastRequest && stage.LastRequest->status() == 0))
            stage.Character->stop();
        if (stage.Character && !panel.isChecked(Control::AlwaysVisible))
            stage.Character->hide(true);
    }
    services.desktop.showCursor(true);
}

void StartNextSong(TalkState& talk, PlayerState& player, Services& services)
{
    WinampLink winamp(player, services.players);
    // The player is told to play first, so the stop-after-track request that follows applies to
    // the song now playing; StopRequested records that request.
    winamp.CmdPlay();
    winamp.CmdStopAfterTrack();
    talk.Song.StopRequested = true;
}
