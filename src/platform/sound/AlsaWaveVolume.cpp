// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/AlsaWaveVolume.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <memory>

namespace {

struct MixerCloser
{
    void operator()(snd_mixer_t* mixer) const { snd_mixer_close(mixer); }
};
using Mixer = std::unique_ptr<snd_mixer_t, MixerCloser>;

// ALSA reports every problem of a missing device on stderr unless told otherwise
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The mixer is opened for each use: the sound server may come and go between two talks.
struct Element
{
    Mixer mixer;
    snd_mixer_elem_t* element = nullptr;
    long minimum = 0;
    long maximum = 0;
};

Element openElement(const QString& device, const QString& name)
{
    // The error handler is process-wide, so it is set on every open. Any failure below returns an
    // Element with no element, and the unique_ptr closes the mixer.
    snd_lib_error_set_handler(quietAlsa);
    Element result;
    snd_mixer_t* raw = nullptr;
    if (snd_mixer_open(&raw, 0) < 0)
        return result;
    Mixer mixer(raw);
    if (snd_mixer_attach(raw, device.toLocal8Bit().constData()) < 0 ||
        snd_mixer_selem_register(raw, nullptr, nullptr) < 0 || snd_mixer_load(raw) < 0)
        return result;
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name.toLocal8Bit().constData());
    snd_mixer_elem_t* element = snd_mixer_find_selem(raw, id);
    if (!element || !snd_mixer_selem_has_playback_volume(element))
        return result;
    snd_mixer_selem_get_playback_volume_range(element, &result.minimum, &result.maximum);
    // An empty range is rejected so toWave and fromWave never divide by zero.
    if (result.maximum <= result.minimum)
        return result;
    // The element belongs to the mixer, so it stays valid only while the returned Element keeps
    // the mixer open.
    result.mixer = std::move(mixer);
    result.element = element;
    return result;
}

quint32 toWave(long value, const Element& e)
{
    // Maps minimum..maximum onto 0..0xFFFF: with a range of 0..87, 87 gives 65535 and 43 gives
    // lround(32390.9) = 32391.
    return quint32(std::lround(double(value - e.minimum) * 0xFFFF / double(e.maximum - e.minimum)));
}

long fromWave(quint32 value, const Element& e)
{
    // Only the low 16 bits count; with a range of 0..87, 0xFFFF gives 87 and 0x8000 gives
    // lround(43.5007) = 44.
    return e.minimum + std::lround(double(value & 0xFFFF) * double(e.maximum - e.minimum) / 0xFFFF);
}

} // namespace

AlsaWaveVolume::AlsaWaveVolume(QString device, QString element)
    : m_device(std::move(device)), m_element(std::move(element))
{}

std::optional<quint32> AlsaWaveVolume::volume() const
{
    const Element e = openElement(m_device, m_element);
    // Failing to open the element, or to read its left channel, yields nullopt rather than a zero
    // volume.
    if (!e.element)
        return std::nullopt;
    long left = 0;
    long right = 0;
    if (snd_mixer_selem_get_playback_volume(e.element, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0)
        return std::nullopt;
    // A mono element, or one whose right channel cannot be read, reports the left value for both
    // halves.
    if (snd_mixer_selem_is_playback_mono(e.element) ||
        snd_mixer_selem_get_playback_volume(e.element, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0)
        right = left;
    // Left goes in the low 16 bits and right in the high 16: full left with silent right gives
    // 0x0000FFFF.
    return toWave(left, e) | (toWave(right, e) << 16);
}

void AlsaWaveVolume::setVolume(quint32 volume)
{
    const Element e = openElement(m_device, m_element);
    if (!e.element)
        return;
    snd_mixer_selem_set_playback_volume(e.element, SND_MIXER_SCHN_FRONT_LEFT, fromWave(volume, e));
    // A mono element is set from the low half only, and the high half is ignored.
    if (!snd_mixer_selem_is_playback_mono(e.element))
        snd_mixer_selem_set_playback_volume(e.element, SND_MIXER_SCHN_FRONT_RIGHT,
                                            fromWave(volume >> 16, e));
}
