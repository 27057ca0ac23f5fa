// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SongState;
struct WatchState;
struct Services;

// Takes the player's caption ("N. Artist - Title - Winamp") apart into Song.CurrentArtist and
// Song.CurrentTitle (in single quotes) and shows them in Label2 and Label4. An unknown artist
// becomes "I have no idea who", an empty title "Some song"; a caption naming an .mp3 file
// leaves the previous song's values. Never fails.
void GetNewSongDetails(const WatchState& watch, SongState& song, Services& services);
