// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"
#include "platform/speech/SynthesisedSpeech.h"

#include <QObject>

// Speech on its way to be played: the text as the script reads it, and the sound once it has
// been synthesised in voice. Lives on the GUI thread; ready() comes there, once, unless the
// speech was ready from the start.
class PreparedSpeech : public QObject
{
    Q_OBJECT
public:
    PreparedSpeech(SpeechScript script, VoiceSettings voice);

    const SpeechScript& script() const { return m_script; }
    const VoiceSettings& voice() const { return m_voice; }
    bool isReady() const { return m_ready; }
    // empty until ready
    const SynthesisedSpeech& speech() const { return m_speech; }

    void complete(SynthesisedSpeech speech);

Q_SIGNALS:
    void ready();

private:
    SpeechScript m_script;
    VoiceSettings m_voice;
    SynthesisedSpeech m_speech;
    bool m_ready = false;
};
