// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PreparedSpeech.h"

PreparedSpeech::PreparedSpeech(SpeechScript script, VoiceSettings voice)
    : m_script(std::move(script)), m_voice(std::move(voice))
{
    // The display text is present before synthesis, so speech() always carries it.
    m_speech.displayText = m_script.displayText;
}

void PreparedSpeech::complete(SynthesisedSpeech speech)
{
    // Only the first result counts; later calls change nothing and emit nothing.
    if (m_ready)
        return;
    m_speech = std::move(speech);
    m_ready = true;
    Q_EMIT ready();
}
