// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Says each line of standard input with a character's voice, as the program would, into one
// WAV file with a second of silence after each line, and prints the text each line shows.
//   SpeakToWav OUT.wav CHARACTER.acs [espeak-ng|FLITE-VOICE]
#include "platform/speech/SpeechSynthesiser.h"
#include "platform/stage/CharacterManifest.h"

#include <QFile>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>

namespace {

QByteArray wavHeader(qint64 dataBytes)
{
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const auto le16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const quint32 rate = SynthesisedSpeech::sampleRate;
    return "RIFF" + le32(quint32(36 + dataBytes)) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(quint32(dataBytes));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: SpeakToWav OUT.wav CHARACTER.acs [espeak-ng|FLITE-VOICE]\n");
        return 2;
    }
    VoiceSettings voice = CharacterManifest::read(QString::fromLocal8Bit(argv[2])).voiceSettings();
    if (argc > 3) {
        const QString chosen = QString::fromLocal8Bit(argv[3]);
        voice.engine = chosen == u"espeak-ng" ? VoiceEngine::EspeakNg : VoiceEngine::Flite;
        voice.fliteVoice = chosen;
    }

    QByteArray pcm;
    QTextStream in(stdin);
    QTextStream out(stdout);
    for (QString line; in.readLineInto(&line);) {
        SynthesisedSpeech speech = SpeechSynthesiser::synthesise(line, voice);
        speech.appendSilence(1000);
        pcm += speech.pcm;
        out << speech.displayText << '\n';
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(wavHeader(pcm.size()) + pcm) < 0) {
        std::fprintf(stderr, "SpeakToWav: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
