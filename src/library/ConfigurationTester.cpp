// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/ConfigurationTester.h"

#include "app/Module1.h"
#include "app/Services.h"
#include "common/TextNumber.h"
#include "settings/ControlPanel.h"

void UpdateTestButton(Module1& shared, Services& services)
{
    const ControlPanel& panel = services.panel;
    const double n = TextNumber::value(panel.text(QStringLiteral("Text2")));
    const bool comment = panel.isChecked(QStringLiteral("Option3"));
    const bool trigger = panel.isChecked(QStringLiteral("Option4"));
    const bool usable = (comment && n > 0 && n <= shared.Comments.CommentCount) ||
                        (trigger && n > 0 && n <= shared.Triggers.TriggerCount);
    services.panel.setEnabled(QStringLiteral("Command1"), usable);
}
