// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechStyle.h"

#include <algorithm>
#include <cmath>

namespace {

// The synthesiser's pitch scale runs from 0 to 100, 50 being a man's speaking voice of about
// 120 Hz; an octave is 50 steps.
int pitchStepFor(int hertz)
{
    return int(std::lround(50.0 + 50.0 * std::log2(double(hertz) / 120.0)));
}

} // namespace

VoiceSettings styledVoice(VoiceSettings voice, const SpeechStyle& style)
{
    if (style.wordsPerMinute > 0)
        voice.wordsPerMinute = style.wordsPerMinute;
    if (style.pitchHz > 0)
        voice.pitch = pitchStepFor(style.pitchHz);
    voice.volume = int(qint64(voice.volume) * style.volume / SpeechStyle::MaxVolume);
    if (style.emphasis) {
        voice.wordsPerMinute = voice.wordsPerMinute * 4 / 5;
        voice.pitch += 12;
        voice.volume = voice.volume * 5 / 4;
    }
    voice.wordsPerMinute = std::clamp(voice.wordsPerMinute, 80, 450);
    voice.pitch = std::clamp(voice.pitch, 0, 100);
    voice.volume = std::clamp(voice.volume, 0, 200);
    return voice;
}
