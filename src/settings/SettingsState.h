// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/DjSettings.h"

// The user's settings, and the phase in which the panel's change handlers stay inert.
struct SettingsState
{
    DjSettings Settings;
    // true from the start until the first tick of Timer1, and during a reset
    bool SettingsLoading = false;
};
