// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/ConfigurationTester.h"

#include "common/Services.h"
#include "common/TextNumber.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"

void UpdateTestButton(Module1& shared, Services& services)
{
    const ControlPanel& panel = services.panel;
    const double n = TextNumber::value(panel.text(Control::TestLine));
    const bool comment = panel.isChecked(Control::TestComment);
    const bool trigger = panel.isChecked(Control::TestTrigger);
    const bool usable = (comment && n > 0 && n <= shared.Comments.CommentCount) ||
                        (trigger && n > 0 && n <= shared.Triggers.TriggerCount);
    services.panel.setEnabled(Control::TestButton, usable);
}
