// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/PauseAndTalk.h"

#include "common/Services.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"
#include "talk/Delivery.h"
#include "talk/TalkSelection.h"
#include "talk/TalkState.h"
#include "talk/Transition.h"

Task PauseAndTalk(Transition transition, Services& services)
{
    // The player is stopped first, so the words are chosen, shown and said while the music is
    // silent.
    WinampLink(transition.player, services.players).CmdStop();
    ChooseWords(transition.talk, transition.library, transition.settings, services);
    // ShowWords also moves the current song into the previous-song fields, which the next
    // transition's #Prev variables then name.
    ShowWords(transition.talk, services);
    co_await DeliverWords(transition.talk, transition.stage, transition.settings, transition.player,
                          services);
}
