// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct Module1;
struct Services;

// Reads every setting (writing back the default of each absent one), fills the panel,
// connects the agent and loads the character at its stored place. Raises RuntimeError when
// the character fails.
void LoadSettings(Module1& shared, Services& services);
// Writes the settings and the character's position, in one write of the settings file;
// nothing while SettingsLoading is true. Answers why they could not be stored, in words for
// the user; empty when they were (or when the save is part of a larger batch).
QString SaveSettings(Module1& shared, Services& services);
