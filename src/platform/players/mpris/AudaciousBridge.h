// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/mpris/MprisBridge.h"

#include <QHash>

// Audacious, followed in full through its own interface (org.atheme.audacious) beside MPRIS:
// the entry under its cursor while stopped, the queue's length, its repeat and its stop-after.
class AudaciousBridge : public MprisBridge
{
public:
    static inline const QString Service = QStringLiteral("org.atheme.audacious");

    using MprisBridge::MprisBridge;
    // the player outlives Mixtalk: it gets back its stop-after as the listener had it
    ~AudaciousBridge() override;

    PlayerTraits traits() const override;
    Snapshot read(const std::shared_ptr<MprisReading>& reading) override;
    std::optional<QueueEntry> entryAt(int position) override;
    void carryOut(const PlayerAction& action) override;
    void quit() override;
    bool goesWith(const QString& name) const override { return name == Service; }

private:
    struct Queue;

    QDBusMessage message(const QString& method, const QVariantList& arguments = {}) const;
    void readEntry(const std::shared_ptr<MprisReading>& reading,
                   const std::shared_ptr<Queue>& queue, int position);
    void setStopAfter(bool on);

    // the queue's length and the entries read with the last state, by position
    int m_length = -1;
    QHash<int, QueueEntry> m_entries;
    // the DJ switched Audacious's stop-after on
    bool m_stopAfterArmed = false;
};
