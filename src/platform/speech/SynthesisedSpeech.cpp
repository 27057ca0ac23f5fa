// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SynthesisedSpeech.h"

#include "platform/speech/SpeechStyle.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

void estimatePiece(const QString& text, const SpeechScript::Piece& piece, int wordsPerMinute,
                   SynthesisedSpeech& speech)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    const qint64 msPerWord = 60'000 / std::clamp(wordsPerMinute, 80, 450);
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        speech.appendWord(speech.sampleCount(), piece, int(found.capturedStart()),
                          int(found.capturedLength()));
        speech.appendSilence(msPerWord);
    }
}

// below this a sample is silence (about -54 dB)
constexpr int SilenceLevel = 64;
// what a voice's onset has below that level is inaudible, and a step of at most that level
// does not click: a millisecond of it is kept, the rest would only delay the first word
constexpr qint64 KeptLeadMs = 1;
constexpr qint64 KeptTailMs = 20;

bool sounds(const QByteArray& pcm, qint64 sample)
{
    qint16 value = 0;
    std::memcpy(&value, pcm.constData() + sample * 2, sizeof value);
    return std::abs(int(value)) > SilenceLevel;
}

} // namespace

void SynthesisedSpeech::trimSilence(qint64 from, qint64 to)
{
    qint64 first = from;
    while (first < to && !sounds(pcm, first))
        ++first;
    if (first == to)
        return; // nothing sounds: the silence is all there is
    qint64 last = to - 1;
    while (last > first && !sounds(pcm, last))
        --last;
    const qint64 tailEnd = std::min(to, last + 1 + KeptTailMs * sampleRate / 1000);
    pcm.remove(int(tailEnd * 2), int((to - tailEnd) * 2));
    const qint64 cut = std::max<qint64>(0, first - from - KeptLeadMs * sampleRate / 1000);
    pcm.remove(int(from * 2), int(cut * 2));
    for (SpokenWord& word : words) {
        if (word.sample >= from)
            word.sample = std::clamp(word.sample - cut, from, tailEnd - cut);
    }
}

void SynthesisedSpeech::appendSilence(qint64 ms)
{
    pcm.append(QByteArray(ms * sampleRate / 1000 * 2, '\0'));
}

void SynthesisedSpeech::appendWord(qint64 sample, const SpeechScript::Piece& piece, int offset,
                                   int length)
{
    if (piece.isMapped())
        words.append({sample, piece.position, piece.length});
    else
        words.append({sample, piece.position + offset, length});
}

void speakPieces(const SpeechScript& script, const VoiceSettings& voice, SynthesisedSpeech& speech,
                 const PieceSpeaker& say)
{
    // where the synthesiser's own words begin: a pause asked for before them stays
    qint64 spokenFrom = -1;
    // and where they end: a pause asked for after them stays too
    qint64 spokenTo = -1;
    for (const SpeechScript::Piece& piece : script.pieces) {
        speech.appendSilence(piece.pauseMs);
        const QString said =
            piece.isMapped() ? piece.said : script.displayText.mid(piece.position, piece.length);
        if (said.trimmed().isEmpty())
            continue;
        const VoiceSettings styled = styledVoice(voice, piece.style);
        if (spokenFrom < 0)
            spokenFrom = speech.sampleCount();
        if (speech.synthesised)
            say(said, piece, styled);
        else
            estimatePiece(said, piece, styled.wordsPerMinute, speech);
        spokenTo = speech.sampleCount();
    }
    // an estimate is silence throughout and keeps its time
    if (speech.synthesised && spokenFrom >= 0)
        speech.trimSilence(spokenFrom, spokenTo);
}
