// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/ConfigurationTester.h"

#include "common/Services.h"
#include "common/TextNumber.h"
#include "library/LibraryState.h"
#include "panel/ControlPanel.h"

void UpdateTestButton(const LibraryState& library, Services& services)
{
    const ControlPanel& panel = services.panel;
    const double n = TextNumber::value(panel.text(Control::TestLine));
    const bool comment = panel.isChecked(Control::TestComment);
    const bool trigger = panel.isChecked(Control::TestTrigger);
    // Either kind alone can enable Test; with CommentCount 3 and Comment ticked, n = 3 enables it,
    // n = 3.5 or 0 does not, and with neither option ticked it stays disabled whatever n is.
    const bool usable = (comment && n > 0 && n <= library.Comments.CommentCount) ||
                        (trigger && n > 0 && n <= library.Triggers.TriggerCount);
    services.panel.setEnabled(Control::TestButton, usable);
}
