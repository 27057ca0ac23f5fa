// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct LibraryState;
struct SettingsState;
struct Services;

// Reads triggers.txt from the program folder into shared.Triggers; a completed load shows the
// count in Label22. Animation names are not checked here.
//
// A missing file shows "No Cfg" in Label22; a missing, short or foreign file sets
// TriggersLoaded false and leaves the table as it was. A file that outlasts the reading
// deadline keeps the entries read so far, TriggerCount counting them, with TriggersLoaded
// false. A line that cannot be taken apart raises RuntimeError and leaves the table exactly as
// it was before the call, so a failed reload keeps the triggers in use.
void LoadTriggers(LibraryState& library, Services& services);

// "Use Triggers", guarded: ticked, it loads triggers.txt (a bad file raises RuntimeError after
// the trigger controls are enabled); unticked, it only disables the trigger controls.
void Check8_Click(LibraryState& library, SettingsState& settings, Services& services);
