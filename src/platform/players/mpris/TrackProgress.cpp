// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/TrackProgress.h"

void TrackProgress::read(qint64 lengthMs, qint64 positionMs, bool playing, Clock::time_point at)
{
    // An unknown length or position forgets the progress, so leftEarly answers false until a full
    // reading comes.
    if (lengthMs <= 0 || positionMs < 0) {
        m_leftMs.reset();
        return;
    }
    m_leftMs = lengthMs - positionMs;
    m_playing = playing;
    m_readAt = at;
}

bool TrackProgress::leftEarly(Clock::time_point at) const
{
    if (!m_leftMs)
        return false;
    qint64 left = *m_leftMs;
    // While playing, the time since the reading is taken off: 5000 ms left, read 4500 ms ago,
    // leaves 500, within EndMarginMs, so the track ran to its end.
    if (m_playing)
        left -= std::chrono::duration_cast<std::chrono::milliseconds>(at - m_readAt).count();
    return left > EndMarginMs;
}
