// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

// How much of the current track is left, from the player's last reading of its position. A
// player without a stop-after of its own moves on by itself at a track's end and on a Next
// pressed in it alike; this tells the two apart.
class TrackProgress
{
public:
    using Clock = std::chrono::steady_clock;
    // a track left closer to its end than this ran to its end
    static constexpr qint64 EndMarginMs = 1000;

    // lengthMs, positionMs: -1 when the player does not say
    void read(qint64 lengthMs, qint64 positionMs, bool playing, Clock::time_point at);
    void forget() { m_leftMs.reset(); }
    // the track was left at `at` well before its end; never when its length was unknown
    bool leftEarly(Clock::time_point at) const;

private:
    std::optional<qint64> m_leftMs;
    bool m_playing = false;
    Clock::time_point m_readAt;
};
