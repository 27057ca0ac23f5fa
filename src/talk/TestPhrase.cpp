// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TestPhrase.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/Stage.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"
#include "talk/Delivery.h"
#include "talk/Sift.h"
#include "talk/TalkState.h"

#include <QTimer>

namespace {

constexpr int QuickIntervalMs = 500;

// The hourglass goes away however the test ends.

} // namespace

void Command9_Click(TalkState& talk, Stage& stage, const DjSettings& settings, Services& services,
                    QTimer& timer1)
{
    const ControlPanel& panel = services.panel;
    // With this interval set, Timer1 runs at its quick pace of 500 ms.
    timer1.setInterval(QuickIntervalMs);
    ApplyAgentSize(stage, settings, services);
    if (panel.isChecked(Control::CentreWhileTalking))
        CentreCharacter(stage, services);
    WaitCursor hourglass(services.desktop);

    // Each step checks Character again, because the waits let events run and the user may remove
    // or change the character meanwhile.
    if (stage.Character) {
        stage.Character->show(true);
        stage.LastRequest = stage.Character->play(QStringLiteral("RestPose"));
        WaitForRequest(stage, services);
    }
    QString words = panel.text(Control::TestPhrase);
    // Sift edits words in place, so its return value is not needed. #Blank or the fallback can
    // also change talk.SpokenAnimation.
    Sift(talk, settings, services, words);
    if (stage.Character) {
        // After #Blank, words is empty, and the empty text is what gets spoken.
        stage.LastRequest = stage.Character->speak(words);
        WaitForRequest(stage, services);
    }
    if (stage.Character && !panel.isChecked(Control::AlwaysVisible))
        stage.Character->hide(true);
}
