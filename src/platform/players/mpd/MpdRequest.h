// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"

#include <QMetaType>

#include <chrono>

#include <memory>
#include <vector>

// What the bridge asks of MPD, carried out in order on the session's own thread.
struct MpdRequest
{
    enum Kind {
        // `entry` from its start: by song id, by position where the id is gone
        PlayEntry,
        Pause,
        Resume,
        Skip,
        Stop,
        // single mode on, and repeat off, which would make single mode repeat the song
        ArmStopAfter,
        // gives back what ArmStopAfter changed
        DisarmStopAfter,
        // `volume` from 0 to 100
        SetVolume,
        // has MPD end
        Kill,
    };
    Kind kind;
    QueueEntry entry;
    int volume = -1;
};

using MpdRequests = std::vector<MpdRequest>;
// MPD's queue as last read, shared between the session and the bridge without copying
using MpdQueue = std::shared_ptr<const std::vector<QueueEntry>>;

// What the session knows of MPD, sent to the bridge after every change and every batch of
// requests.
struct MpdReport
{
    bool connected = false;
    // why MPD cannot be reached, while it cannot
    QString problem;
    PlayerSnapshot seen;
    MpdQueue queue;
    // -1: MPD has no mixer
    int volume = -1;
    // the last batch of requests carried out before the state was read
    quint64 batchesDone = 0;
    // when MPD's news of this state arrived
    std::chrono::steady_clock::time_point heardAt = std::chrono::steady_clock::now();
};

Q_DECLARE_METATYPE(MpdRequests)
Q_DECLARE_METATYPE(MpdReport)
