// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

struct Services;
struct SettingsState;

// Handlers of the talking rules, the comment options and the name fields. None of them writes
// the registry: the settings change in memory and are saved when the main window unloads.
// Those marked guarded do nothing while SettingsLoading is true.

// The must-talk bar and its label are usable only while the rule is on.
void Check1_Click(SettingsState& shared, Services& services);
// guarded: the chance and must-talk controls are out of play while the DJ always talks
void Check2_Click(SettingsState& shared, Services& services, qint16 commentCount);
void Check3_Click(SettingsState& shared, Services& services);
void Option1_Click(SettingsState& shared, Services& services);
void Option2_Click(SettingsState& shared, Services& services);
// commentCount: the comments loaded now, for the pick range
// guarded: the chance in per cent is 100 - value
void VScroll2_Change(SettingsState& shared, Services& services, qint16 commentCount);
// guarded: the number of silent transitions allowed is 6 - value; the count of silent
// transitions so far starts again
void VScroll3_Change(SettingsState& shared, Services& services, qint16& djlessCount);

// Enter (character code 13) stores the name cut to 50 characters; the window moves the focus
// on before calling, so this value wins over the one stored when the box lost the focus.
// Other keys do nothing.
inline constexpr int EnterKey = 13;
void Text1_KeyPress(SettingsState& shared, Services& services, int keyAscii);
void Text3_KeyPress(SettingsState& shared, Services& services, int keyAscii);
void Text4_KeyPress(SettingsState& shared, Services& services, int keyAscii);
// Leaving a box stores its name: the VIP name whole, the other two cut to 50 characters.
void Text1_LostFocus(SettingsState& shared, Services& services);
void Text3_LostFocus(SettingsState& shared, Services& services);
void Text4_LostFocus(SettingsState& shared, Services& services);
// "Test Phrase" is usable while there is a phrase to speak.
void Text5_Change(Services& services);
