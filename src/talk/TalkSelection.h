// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DjSettings;
struct LibraryState;
struct TalkState;
struct Services;

// Decides whether the DJ talks at this transition and with which words: the tester's entry, a
// matching trigger, a comment drawn at random or in sequence, the fallback announcement, or
// nothing. Leaves the expanded words in SpokenText and SpokenAnimation.
void ChooseWords(TalkState& talk, const LibraryState& library, DjSettings& settings,
                 Services& services);

// Shows the transition on the "Last  Action" tab and makes the song about to play the
// previous song of the next transition.
void ShowWords(TalkState& talk, Services& services);
