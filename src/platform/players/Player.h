// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"
#include "player/PlayerProgram.h"

#include <QObject>

#include <chrono>

// A music player the DJ follows: what its window shows, the commands of its buttons, how its
// program starts and closes, and why it cannot be reached. Every call answers at once; a
// bridge talks to its player in the background and reports through changed().
class Player : public QObject, public PlayerProgram
{
    Q_OBJECT
public:
    using QObject::QObject;

    // the player for the user, as "MPD at localhost:6600" or "Audacious"; never a password
    virtual QString name() const = 0;
    // the player answers; while it does not, the DJ finds no player window
    virtual bool isReachable() const = 0;
    // why the player cannot be reached, for the user; empty while it can
    virtual QString unreachableReason() const = 0;
    // the first try to reach the player is over, whatever came of it
    virtual bool isSettled() const { return true; }

    virtual PlayerStatus status() const = 0;
    // the entry under the player's cursor; none past the end of the queue
    virtual QueueEntry entry() const = 0;
    // when the bridge heard of the status and entry the player shows now
    virtual std::chrono::steady_clock::time_point changedAt() const
    {
        return std::chrono::steady_clock::now();
    }

    // the entry under the cursor from its start
    virtual void play() = 0;
    // pauses or resumes
    virtual void pause() = 0;
    virtual void stop() = 0;
    // the next entry: playing while the player plays, silently while it is stopped
    virtual void next() = 0;
    // the first entry of the queue
    virtual void first() = 0;
    // the player stops by itself at the end of the entry now playing
    virtual void stopAfterTrack() = 0;
    // lowers the volume to silence, stops, and puts the volume back
    virtual void fadeStop() = 0;
    // why the player shows no visualisation; empty when toggleVisualisation() shows one
    virtual QString visualisationUnavailable() const = 0;
    virtual void toggleVisualisation() {}
    // ends the player's program
    virtual void close() = 0;

Q_SIGNALS:
    // the state, the entry or the reachability changed; emitted from the event loop, never
    // from inside a call
    void changed();
};
