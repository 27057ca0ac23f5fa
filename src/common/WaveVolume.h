// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QtGlobal>

// The volume of the sound output the character speaks through: left channel in the low 16
// bits, right channel in the high 16 bits, 0xFFFF full.
class WaveVolume
{
public:
    virtual ~WaveVolume() = default;
    // nothing when there is no such output
    virtual std::optional<quint32> volume() const = 0;
    virtual void setVolume(quint32 volume) = 0;
};
