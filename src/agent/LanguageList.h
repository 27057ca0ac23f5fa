// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct DjSettings;
struct SettingsState;
struct Stage;
struct Services;

inline const QString Combo2ToolTip = QStringLiteral(
    "To change to a non-English language you must have both a non-English MS Agent language "
    "AND a non-English Text to Speech (TTS) engine installed");
inline const QString Label15Caption = QStringLiteral(
    "You must have both a non-English MS Agent language installed plus a corresponding "
    "non-English Text To Speech engine to use a non-English Language.");

// Fills Combo2 with the display texts of the installed language files (AGTxxxx.DLL gives the
// text of code xxxx) and selects the entry of Language, running Combo2_Click for it. A file
// whose name before its first "." is shorter than four characters names no language and is
// left out.
void FillLanguageList(Stage& stage, SettingsState& settings, Services& services);

// Makes the selected entry the Language setting and gives the character its language id.
// Does nothing while the settings are loading.
void Combo2_Click(Stage& stage, SettingsState& settings, Services& services);
