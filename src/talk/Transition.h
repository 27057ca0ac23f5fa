// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DjSettings;
struct LibraryState;
struct PlayerState;
struct Stage;
struct TalkState;

// Everything one song transition reads and changes: the words and the songs, the comments and
// triggers it chooses from, the character that speaks, the settings (the pick range is kept up
// to date), and the DJ's switch and player link.
struct Transition
{
    TalkState& talk;
    const LibraryState& library;
    Stage& stage;
    DjSettings& settings;
    PlayerState& player;
};
