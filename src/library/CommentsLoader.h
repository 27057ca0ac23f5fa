// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DjSettings;
struct LibraryState;
struct Services;
struct Stage;

// Reads comments.txt from the program folder into shared.Comments, checking each animation
// against the loaded character. A completed load shows the count in Label13, recomputes
// PickRange and refreshes the chance display (Label19, VScroll2).
//
// A missing, short or foreign file sets CommentsLoaded false and leaves the table as it was.
// A file that outlasts the reading deadline keeps the entries read so far, CommentCount
// counting them, with CommentsLoaded false. A line that cannot be taken apart, or an
// animation the character does not offer, raises RuntimeError and leaves the table exactly as
// it was before the call, so a failed reload keeps the comments in use.
void LoadComments(LibraryState& library, const Stage& stage, DjSettings& settings,
                  Services& services);
// The state without comments, after a load that did not complete: no entries, a pick range of
// 1 and "No Cfg" in the count label. The talk engine then announces each song by its title and
// artist.
void UseNoComments(LibraryState& library, DjSettings& settings, Services& services);
