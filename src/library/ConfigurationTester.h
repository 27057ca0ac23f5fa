// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct LibraryState;
struct Services;

// "Test" (Command1) is usable when the number Text2 begins with names a loaded entry of the
// kind selected: 0 < n <= CommentCount with "Comment" (Option3), 0 < n <= TriggerCount with
// "Trigger" (Option4). The number is compared unrounded, so 0.5 counts.
// Run by Option3_Click, Option4_Click and Text2_Change alike.
void UpdateTestButton(const LibraryState& library, Services& services);
