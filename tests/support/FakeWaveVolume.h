// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/WaveVolume.h"

#include <QList>

// A sound output whose volume changes are recorded; without a device when told so.
class FakeWaveVolume : public WaveVolume
{
public:
    std::optional<quint32> volume() const override
    {
        return hasDevice ? std::optional<quint32>(current) : std::nullopt;
    }
    void setVolume(quint32 volume) override
    {
        if (!hasDevice)
            return;
        current = volume;
        changes.append(volume);
    }

    bool hasDevice = true;
    quint32 current = 0x80008000;
    QList<quint32> changes;
};
