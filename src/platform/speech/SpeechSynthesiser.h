// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A word of synthesised speech: where it is heard and where it stands in the shown text.
struct SpokenWord
{
    qint64 sample = 0;
    int position = 0;
    int length = 0;
};

// Speech ready to play: signed 16-bit mono samples at sampleRate.
struct SynthesisedSpeech
{
    static constexpr int sampleRate = 22050;

    QString displayText;
    QByteArray pcm;
    // in the order they are heard, each inside displayText
    QList<SpokenWord> words;
    // espeak-ng's name of the voice that spoke ("roa/es", "gmw/en-US+f2")
    QString voiceName;
    // false: the language had no voice and English spoke
    bool voiceFound = true;
    // false: espeak-ng could not start; pcm is silence as long as the words would take
    bool synthesised = true;

    qint64 sampleCount() const { return pcm.size() / 2; }
    qint64 durationMs() const { return sampleCount() * 1000 / sampleRate; }
};

// libespeak-ng, set up once for the process and used by one caller at a time. Text goes
// to it as plain text: no SSML, no phoneme input.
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
