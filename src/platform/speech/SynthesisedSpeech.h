// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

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
    // the synthesiser's name of the voice that spoke ("roa/es", "gmw/en-US+f2", "flite/slt")
    QString voiceName;
    // false: the language had no voice and English spoke
    bool voiceFound = true;
    // false: the synthesiser could not start; pcm is silence as long as the words would take
    bool synthesised = true;

    qint64 sampleCount() const { return pcm.size() / 2; }
    qint64 durationMs() const { return sampleCount() * 1000 / sampleRate; }

    void appendSilence(qint64 ms);
    // Cuts the synthesiser's own silence between `from` and the first sound and between the
    // last sound and `to`, down to a breath of each: the words start and end when heard.
    void trimSilence(qint64 from, qint64 to);
    // a word heard at sample, at offset in the piece's said text; the words of a mapped piece
    // all stand for the whole of its shown text
    void appendWord(qint64 sample, const SpeechScript::Piece& piece, int offset, int length);
};

// Speaks a script piece by piece: each pause becomes silence, and each piece with words to
// say goes to say() with its text and the voice as its style makes it sound. When the
// synthesiser could not start, the words still take their time at the voice's pace.
using PieceSpeaker = std::function<void(const QString& said, const SpeechScript::Piece& piece,
                                        const VoiceSettings& styled)>;
void speakPieces(const SpeechScript& script, const VoiceSettings& voice, SynthesisedSpeech& speech,
                 const PieceSpeaker& say);
