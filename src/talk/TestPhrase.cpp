// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TestPhrase.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"
#include "talk/Delivery.h"
#include "talk/Sift.h"

#include <QTimer>

namespace {

constexpr int QuickIntervalMs = 500;

// The hourglass goes away however the test ends.

} // namespace

void Command9_Click(Module1& shared, Services& services, QTimer& timer1)
{
    const ControlPanel& panel = services.panel;
    timer1.setInterval(QuickIntervalMs);
    ApplyAgentSize(shared, shared.Settings, services);
    if (panel.isChecked(Control::CentreWhileTalking))
        CentreCharacter(shared, services);
    WaitCursor hourglass(services.desktop);

    if (shared.Character) {
        shared.Character->show(true);
        shared.LastRequest = shared.Character->play(QStringLiteral("RestPose"));
        WaitForRequest(shared, services);
    }
    QString words = panel.text(Control::TestPhrase);
    Sift(shared, services, words);
    // the waits let events run: the user may have picked another character meanwhile
    if (shared.Character) {
        shared.LastRequest = shared.Character->speak(words);
        WaitForRequest(shared, services);
    }
    if (shared.Character && !panel.isChecked(Control::AlwaysVisible))
        shared.Character->hide(true);
}
