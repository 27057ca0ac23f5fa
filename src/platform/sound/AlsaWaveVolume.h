// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/WaveVolume.h"

#include <QString>

// The "Master" playback volume of an ALSA mixer device ("default": PipeWire and PulseAudio
// map it to the sink's volume). Without such a device there is no volume to change.
class AlsaWaveVolume : public WaveVolume
{
public:
    explicit AlsaWaveVolume(QString device = QStringLiteral("default"),
                            QString element = QStringLiteral("Master"));

    std::optional<quint32> volume() const override;
    void setVolume(quint32 volume) override;

private:
    QString m_device;
    QString m_element;
};
