// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Module1;
struct Services;

// Handlers of the talking rules, the comment options and the name fields. None of them writes
// the registry: the settings change in memory and are saved when the main window unloads.
// Those marked guarded do nothing while SettingsLoading is true.

// The must-talk bar and its label are usable only while the rule is on.
void Check1_Click(Module1& shared, Services& services);
// guarded: the chance and must-talk controls are out of play while the DJ always talks
void Check2_Click(Module1& shared, Services& services);
void Check3_Click(Module1& shared, Services& services);
// guarded: ticked, it reloads triggers.txt (a bad file raises RuntimeError after the trigger
// controls are enabled); unticked, it only disables the trigger controls
void Check8_Click(Module1& shared, Services& services);
void Option1_Click(Module1& shared, Services& services);
void Option2_Click(Module1& shared, Services& services);
// guarded: the chance in per cent is 100 - value
void VScroll2_Change(Module1& shared, Services& services);
// guarded: the number of silent transitions allowed is 6 - value
void VScroll3_Change(Module1& shared, Services& services);

// Enter (character code 13) stores the name cut to 50 characters; the window moves the focus
// on before calling, so this value wins over the one stored when the box lost the focus.
// Other keys do nothing.
inline constexpr int EnterKey = 13;
void Text1_KeyPress(Module1& shared, Services& services, int keyAscii);
void Text3_KeyPress(Module1& shared, Services& services, int keyAscii);
void Text4_KeyPress(Module1& shared, Services& services, int keyAscii);
// Leaving a box stores its name: the VIP name whole, the other two cut to 50 characters.
void Text1_LostFocus(Module1& shared, Services& services);
void Text3_LostFocus(Module1& shared, Services& services);
void Text4_LostFocus(Module1& shared, Services& services);
// "Test Phrase" is usable while there is a phrase to speak.
void Text5_Change(Module1& shared, Services& services);
