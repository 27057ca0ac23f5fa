// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SynthesisedSpeech.h"

#include "platform/speech/SpeechStyle.h"

#include <QRegularExpression>
#include <algorithm>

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

} // namespace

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
    for (const SpeechScript::Piece& piece : script.pieces) {
        speech.appendSilence(piece.pauseMs);
        const QString said =
            piece.isMapped() ? piece.said : script.displayText.mid(piece.position, piece.length);
        if (said.trimmed().isEmpty())
            continue;
        const VoiceSettings styled = styledVoice(voice, piece.style);
        if (speech.synthesised)
            say(said, piece, styled);
        else
            estimatePiece(said, piece, styled.wordsPerMinute, speech);
    }
}
