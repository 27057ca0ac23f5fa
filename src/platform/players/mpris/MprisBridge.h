// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerTypes.h"
#include "platform/players/mpris/MprisConnection.h"
#include "platform/players/mpris/MprisReading.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// What one kind of MPRIS player needs of its own: how its state is read and how the model's
// actions are carried out. The standard player commands (pause, next, stop) are the same for
// all and are not asked of it.
class MprisBridge
{
public:
    // the snapshot from the standard properties and what the bridge read itself
    using Snapshot = std::function<PlayerSnapshot(const QVariantMap& properties)>;

    explicit MprisBridge(MprisConnection& link) : m_link(link) {}
    virtual ~MprisBridge() = default;
    MprisBridge(const MprisBridge&) = delete;
    MprisBridge& operator=(const MprisBridge&) = delete;

    virtual PlayerTraits traits() const = 0;
    // Asks for what the bridge reads beyond the standard properties, each call counted in
    // `reading`; the snapshot is made once every answer is in, and only if still current.
    virtual Snapshot read(const std::shared_ptr<MprisReading>& reading) = 0;
    // never waits for the player
    virtual std::optional<QueueEntry> entryAt(int position) = 0;
    // PlayEntry, Hold, MoveTo, ArmStopAfter and DisarmStopAfter
    virtual void carryOut(const PlayerAction& action) = 0;
    virtual void quit() = 0;
    // another name on the bus whose loss means the player has gone
    virtual bool goesWith(const QString& /*name*/) const { return false; }

protected:
    MprisConnection& m_link;
};
