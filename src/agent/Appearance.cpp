// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Appearance.h"

#include "agent/AgentService.h"
#include "agent/Stage.h"
#include "common/Desktop.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "panel/ControlPanel.h"
#include "settings/SettingsState.h"

#include <cmath>

namespace {

// A speech tag with no words around it; the show handlers speak it right after showing the
// character.
const QString NormalVoice = QStringLiteral("\\Chr=Normal\\");

// Both requests are dropped unwaited, so the character is asked to show (without its animation)
// and then to speak the tag, and the call returns at once.
void showWithNormalVoice(AgentCharacter& character)
{
    character.show(true);
    character.speak(NormalVoice);
}

} // namespace

void CentreCharacter(Stage& stage, Services& services)
{
    if (!stage.Character)
        return;
    AgentCharacter& character = *stage.Character;
    const QRect area = services.desktop.workArea();
    // Half the free space, floored. For example, a work area at left 0 that is 1024 wide, with a
    // 200-wide character, gives 0 + floor(824 / 2.0) = 412. A character wider than the area gets a
    // negative offset: floor(-50.5) = -51.
    character.setLeft(
        TextNumber::toInt16(area.left() + std::floor((area.width() - character.width()) / 2.0)));
    character.setTop(
        TextNumber::toInt16(area.top() + std::floor((area.height() - character.height()) / 2.0)));
}

void ScaleCharacter(Stage& stage, const DjSettings& settings, Services& services)
{
    if (!stage.Character)
        return;
    AgentCharacter& character = *stage.Character;
    // The factor is read back from the label's text rather than from the scroll bar, so whatever
    // that label shows decides the size. For example, a base height of 120 with " 1.5" gives 180.
    const double factor = TextNumber::value(services.panel.text(Control::SizeFactor));
    character.setHeight(TextNumber::toInt16(settings.AgentBaseHeight * factor));
    character.setWidth(TextNumber::toInt16(settings.AgentBaseWidth * factor));
}

void ApplyAgentSize(Stage& stage, const DjSettings& settings, Services& services)
{
    if (!stage.Character)
        return;
    // A ticked "Invisible" gives 0 by 0 without hiding the character, and the factor is not read.
    if (services.panel.isChecked(Control::Invisible)) {
        stage.Character->setHeight(0);
        stage.Character->setWidth(0);
        return;
    }
    ScaleCharacter(stage, settings, services);
}

QString ShortNumberText(double number)
{
    // The 'g' format with 15 digits drops trailing zeros, and toUpper writes an exponent as "E".
    // For example, -0.5 becomes "-0.5", then "0.5", then ".5", and the result is "-.5".
    QString text = QString::number(number, 'g', 15).toUpper();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}

void Check4_Click()
{
    // read only where the character is about to talk
}

void Check5_Click(Stage& stage, const SettingsState& settings, Services& services)
{
    if (settings.SettingsLoading || !stage.Character)
        return;
    // The size is rebuilt from the factor before showing, since it may have been left at 0 by 0.
    if (services.panel.isChecked(Control::AlwaysVisible)) {
        ScaleCharacter(stage, settings.Settings, services);
        showWithNormalVoice(*stage.Character);
    } else {
        stage.Character->hide(true);
    }
}

void Check6_Click(Stage& stage, const SettingsState& settings, Services& services)
{
    if (settings.SettingsLoading || !stage.Character)
        return;
    if (services.panel.isChecked(Control::Invisible)) {
        // "always visible" keeps its value while it cannot be changed
        services.panel.setEnabled(Control::AlwaysVisible, false);
        stage.Character->hide(true);
        return;
    }
    // The size comes back first, then the box is enabled again, and the character's visibility
    // follows the value the box kept.
    ScaleCharacter(stage, settings.Settings, services);
    services.panel.setEnabled(Control::AlwaysVisible, true);
    if (services.panel.isChecked(Control::AlwaysVisible))
        showWithNormalVoice(*stage.Character);
    else
        stage.Character->hide(true);
}

void VScroll1_Change(Stage& stage, const SettingsState& settings, Services& services)
{
    if (settings.SettingsLoading)
        return;
    // A higher bar value gives a smaller factor: 11 gives 0, 10 gives 0.5 and 8 gives 1.5. The
    // label must be set before ApplyAgentSize, because the size is read from it.
    const double factor = (11 - services.panel.value(Control::SizeBar)) * 0.5;
    services.panel.setText(Control::SizeFactor, ShortNumberText(factor));
    ApplyAgentSize(stage, settings.Settings, services);
}
