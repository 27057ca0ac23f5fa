// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Appearance.h"

#include "agent/AgentService.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "common/Desktop.h"
#include "common/TextNumber.h"
#include "settings/ControlPanel.h"

#include <cmath>

void CentreCharacter(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    AgentCharacter& character = *shared.Character;
    const QRect area = services.desktop.workArea();
    character.setLeft(TextNumber::toInt16(std::floor((area.width() - character.width()) / 2.0)));
    character.setTop(TextNumber::toInt16(std::floor((area.height() - character.height()) / 2.0)));
}

void ApplyAgentSize(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    AgentCharacter& character = *shared.Character;
    if (services.panel.isChecked(QStringLiteral("Check6"))) {
        character.setHeight(0);
        character.setWidth(0);
        return;
    }
    const double factor = TextNumber::value(services.panel.text(QStringLiteral("Label17")));
    character.setHeight(TextNumber::toInt16(shared.Settings.AgentBaseHeight * factor));
    character.setWidth(TextNumber::toInt16(shared.Settings.AgentBaseWidth * factor));
}
