// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mpd/client.h>

#include <memory>

// libmpdclient's objects, each freed by the library's own function.
template <auto Free> struct MpdFree
{
    template <typename T> void operator()(T* object) const { Free(object); }
};

using MpdConnection = std::unique_ptr<mpd_connection, MpdFree<mpd_connection_free>>;
using MpdStatus = std::unique_ptr<mpd_status, MpdFree<mpd_status_free>>;
using MpdSong = std::unique_ptr<mpd_song, MpdFree<mpd_song_free>>;
