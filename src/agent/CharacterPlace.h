// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DjSettings;
struct Services;
struct Stage;

// Connects the agent, loads the character the settings name in their language and records
// its unscaled size; then puts it where it was stored. Raises RuntimeError when it fails.
void ConnectCharacter(Stage& stage, DjSettings& settings, Services& services);
// The character's place, stored as "Left" and "Top"; a place at or beyond the top or left
// edge of the screen is never stored.
void SaveAgentPosition(const Stage& stage, Services& services);
void LoadAgentPosition(Stage& stage, DjSettings& settings, Services& services);
