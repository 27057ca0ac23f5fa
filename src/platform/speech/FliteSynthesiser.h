// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"
#include "platform/speech/SynthesisedSpeech.h"

#include <QStringList>

// libflite's English voices, set up once for the process and used by one caller at a time.
// Flite speaks at 16 kHz (kal at 8 kHz); its sound is resampled to SynthesisedSpeech's rate.
// Text goes to it as plain text, never as SSML.
class FliteSynthesiser
{
public:
    // the voices in the order the user is offered them, the first the default
    static QStringList voiceNames();
    // true when the voice asks for Flite and speaks English
    static bool speaks(const VoiceSettings& voice);
    static SynthesisedSpeech synthesise(const SpeechScript& script, const VoiceSettings& voice);
};
