// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct DjSettings;
struct SettingsState;
struct Stage;
struct Services;

// Puts the character in the middle of the screen's work area at its present size.
void CentreCharacter(Stage& stage, Services& services);
// Sizes the character to its base size times the factor shown in Label17, whatever
// "DJ Invisible" says. The size is always worked out from the base size, so repeated
// changes of the factor never pile up rounding.
void ScaleCharacter(Stage& stage, const DjSettings& settings, Services& services);
// Sizes the character by the factor shown in Label17, or 0 by 0 while "DJ Invisible" is ticked.
void ApplyAgentSize(Stage& stage, const DjSettings& settings, Services& services);

// A number as the size label shows it: a leading blank for positive numbers, no zero before
// the point, no trailing zeros (1.5 gives " 1.5", 0.5 gives " .5").
QString ShortNumberText(double number);

// Handlers of the appearance controls; each does nothing while the settings are loading.
void Check4_Click();
void Check5_Click(Stage& stage, const SettingsState& settings, Services& services);
void Check6_Click(Stage& stage, const SettingsState& settings, Services& services);
void VScroll1_Change(Stage& stage, const SettingsState& settings, Services& services);
