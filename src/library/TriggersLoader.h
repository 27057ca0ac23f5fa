// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Module1;
struct Services;

// Reads triggers.txt from the program folder into shared.Triggers; a completed load shows the
// count in Label22. Animation names are not checked here.
//
// A missing file shows "No Cfg" in Label22; a missing, short or foreign file sets
// TriggersLoaded false and leaves the table as it was. A file that outlasts the reading
// deadline keeps the entries read so far, TriggerCount counting them, with TriggersLoaded
// false. A line that cannot be taken apart raises RuntimeError and leaves the table exactly as
// it was before the call, so a failed reload keeps the triggers in use.
void LoadTriggers(Module1& shared, Services& services);
