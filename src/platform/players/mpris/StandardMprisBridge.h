// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/mpris/MprisBridge.h"
#include "platform/players/mpris/TrackProgress.h"

// Any MPRIS player, with what the standard offers: no queue positions (the caption counts the
// tracks seen instead), and instead of a stop-after of its own the model holds it, paused, at
// the start of the next track as soon as it begins.
class StandardMprisBridge : public MprisBridge
{
public:
    using MprisBridge::MprisBridge;

    PlayerTraits traits() const override;
    Snapshot read(const std::shared_ptr<MprisReading>& reading) override;
    std::optional<QueueEntry> entryAt(int position) override;
    void carryOut(const PlayerAction& action) override;
    void quit() override;

private:
    PlayerSnapshot snapshotOf(const QVariantMap& properties);
    // the entry of a track: positions count the tracks seen
    QueueEntry trackEntry(const QVariantMap& metadata);
    // back to the start of the current track, as its stop would forget the queue
    void holdAtStart();

    // the standard properties as last read
    QVariantMap m_properties;
    // the current track and how many tracks were seen before it
    QueueEntry m_track;
    QString m_trackIdentity;
    int m_tracksSeen = 0;
    TrackProgress m_progress;
    // the current track came by a skip, not by the end of the one before
    bool m_skippedHere = false;
};
