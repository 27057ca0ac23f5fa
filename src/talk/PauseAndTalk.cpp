// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/PauseAndTalk.h"

#include "common/Services.h"
#include "dj/Module1.h"
#include "player/WinampLink.h"
#include "talk/Delivery.h"
#include "talk/TalkSelection.h"

#include <QScopeGuard>

void PauseAndTalk(Module1& shared, Services& services)
{
    shared.TalkInProgress = true;
    const auto talkOver = qScopeGuard([&shared] { shared.TalkInProgress = false; });
    WinampLink(shared, services.players).CmdStop();
    ChooseWords(shared, services);
    ShowWords(shared, services);
    DeliverWords(shared, services);
}
