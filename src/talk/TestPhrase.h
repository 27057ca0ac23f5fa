// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTimer;
struct DjSettings;
struct Stage;
struct TalkState;
struct Services;

// "Test Phrase": the character, sized and placed as for a talk, plays "RestPose" and speaks the
// phrase in Text5 with its #-variables expanded, then hides unless it is always visible. The
// player and the song state are left alone. Timer1 goes back to its quick pace, without being
// started or stopped.
void Command9_Click(TalkState& talk, Stage& stage, const DjSettings& settings, Services& services,
                    QTimer& timer1);
