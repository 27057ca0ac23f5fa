// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"
#include "platform/speech/SynthesisedSpeech.h"

#include <QString>
#include <QStringList>

// libespeak-ng, set up once for the process and used by one caller at a time. Text goes
// to it as plain text: no SSML, no phoneme input. English in a Flite voice goes to
// FliteSynthesiser; every other language speaks with espeak-ng.
class SpeechSynthesiser
{
public:
    // text as the program sends it, agent tags included
    static SynthesisedSpeech synthesise(const QString& text, const VoiceSettings& voice);
    static SynthesisedSpeech synthesise(const SpeechScript& script, const VoiceSettings& voice);
    // the language names espeak-ng has voices for, lower case, sorted
    static QStringList languages();
    // "" when espeak-ng started, else why not
    static QString startError();
};
