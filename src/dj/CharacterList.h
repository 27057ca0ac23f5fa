// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct Module1;
struct Services;

inline const QString Combo1ToolTip =
    QStringLiteral("Change to another installed MS Agent character");

// Fills Combo1 with the ids of the installed character files (upper case, without extension)
// and selects the entry of AgentName, running Combo1_Click for it. No entry matches: no
// selection, and the loaded character stays.
void FillCharacterList(Module1& shared, Services& services);

// Replaces the loaded character by the one selected in Combo1, checks the comments (and the
// triggers when in use) against it again and places and shows it as the appearance settings
// say. Does nothing while the settings are loading.
//
// The new character is loaded before the old one is put away: when the load fails the
// RuntimeError propagates, the old character stays loaded, shown and placed as it was, and
// Combo1 selects its entry again. A comments or triggers load error propagates as well, with
// the new character loaded but not yet sized or shown.
void Combo1_Click(Module1& shared, Services& services);
