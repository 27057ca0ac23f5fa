// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"

// How the speech tags make a voice sound from where they stand. A character keeps its style
// from one utterance to the next, until a tag changes it: "\Chr=Normal\" brings back its
// normal tone, "\Rst\" everything.
struct SpeechStyle
{
    enum class Tone { Normal, Monotone, Whisper };
    static constexpr int MaxVolume = 65535;

    Tone tone = Tone::Normal;
    int wordsPerMinute = 0; // 0: the voice's own
    int pitchHz = 0;        // the baseline pitch; 0: the voice's own
    int volume = MaxVolume; // the share of the voice's volume, 0..MaxVolume
    bool emphasis = false;  // one stressed word: slower, higher and louder

    bool operator==(const SpeechStyle&) const = default;
};

// the voice as the style makes it sound (the tone aside, which is the synthesiser's to give)
VoiceSettings styledVoice(VoiceSettings voice, const SpeechStyle& style);
