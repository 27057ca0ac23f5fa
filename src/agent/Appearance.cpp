// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Appearance.h"

#include "agent/AgentService.h"
#include "common/Desktop.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"

#include <cmath>

namespace {

const QString NormalVoice = QStringLiteral("\\Chr=Normal\\");

void showWithNormalVoice(AgentCharacter& character)
{
    character.show(true);
    character.speak(NormalVoice);
}

} // namespace

void CentreCharacter(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    AgentCharacter& character = *shared.Character;
    const QRect area = services.desktop.workArea();
    character.setLeft(TextNumber::toInt16(std::floor((area.width() - character.width()) / 2.0)));
    character.setTop(TextNumber::toInt16(std::floor((area.height() - character.height()) / 2.0)));
}

void ScaleCharacter(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    AgentCharacter& character = *shared.Character;
    const double factor = TextNumber::value(services.panel.text(Control::SizeFactor));
    character.setHeight(TextNumber::toInt16(shared.Settings.AgentBaseHeight * factor));
    character.setWidth(TextNumber::toInt16(shared.Settings.AgentBaseWidth * factor));
}

void ApplyAgentSize(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    if (services.panel.isChecked(Control::Invisible)) {
        shared.Character->setHeight(0);
        shared.Character->setWidth(0);
        return;
    }
    ScaleCharacter(shared, services);
}

QString ShortNumberText(double number)
{
    QString text = QString::number(number, 'g', 15).toUpper();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}

void Check4_Click(Module1&, Services&)
{
    // read only where the character is about to talk
}

void Check5_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading || !shared.Character)
        return;
    if (services.panel.isChecked(Control::AlwaysVisible)) {
        ScaleCharacter(shared, services);
        showWithNormalVoice(*shared.Character);
    } else {
        shared.Character->hide(true);
    }
}

void Check6_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading || !shared.Character)
        return;
    if (services.panel.isChecked(Control::Invisible)) {
        // "always visible" keeps its value while it cannot be changed
        services.panel.setEnabled(Control::AlwaysVisible, false);
        shared.Character->hide(true);
        return;
    }
    ScaleCharacter(shared, services);
    services.panel.setEnabled(Control::AlwaysVisible, true);
    if (services.panel.isChecked(Control::AlwaysVisible))
        showWithNormalVoice(*shared.Character);
    else
        shared.Character->hide(true);
}

void VScroll1_Change(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const double factor = (11 - services.panel.value(Control::SizeBar)) * 0.5;
    services.panel.setText(Control::SizeFactor, ShortNumberText(factor));
    ApplyAgentSize(shared, services);
}
