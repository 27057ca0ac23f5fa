// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechSynthesiser.h"
#include "support/MissingPiece.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

VoiceSettings voiceFor(const char* language)
{
    VoiceSettings voice;
    voice.language = QString::fromUtf8(language);
    return voice;
}

QStringList wordsOf(const SynthesisedSpeech& speech)
{
    QStringList words;
    for (const SpokenWord& word : speech.words)
        words.append(speech.displayText.mid(word.position, word.length));
    return words;
}

int loudest(const QByteArray& pcm)
{
    int peak = 0;
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

double zeroCrossings(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    qint64 crossings = 0;
    for (qsizetype i = 1; i < pcm.size() / 2; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return double(crossings);
}

qint64 longestSilence(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    qint64 longest = 0;
    qint64 run = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
        run = samples[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class SpeechSynthesiserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SpeechSynthesiser::startError().isEmpty())
            SKIP_FOR_MISSING_PIECE(SpeechSynthesiser::startError().toStdString());
    }
};

TEST_F(SpeechSynthesiserTest, EachLanguageSpeaksWithItsOwnVoice)
{
    const QString text = QStringLiteral("Hello, this is the radio.");
    QStringList voices;
    for (const char* language : {"en-us", "es", "de", "fr-fr", "pt-br", "it", "nl"}) {
        const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(text, voiceFor(language));
        EXPECT_TRUE(speech.voiceFound) << language;
        EXPECT_GT(speech.durationMs(), 500) << language;
        EXPECT_GT(loudest(speech.pcm), 1000) << language;
        EXPECT_FALSE(voices.contains(speech.voiceName))
            << language << " " << qPrintable(speech.voiceName);
        voices.append(speech.voiceName);
    }
    EXPECT_EQ(SpeechSynthesiser::synthesise(text, voiceFor("ES")).voiceName, voices[1]);
    EXPECT_EQ(SpeechSynthesiser::synthesise(text, voiceFor("pt_BR")).voiceName, voices[4]);
}

// espeak-ng never says a text twice in exactly the same samples, so the voices are told apart
// by how often the sound crosses zero: stable for one voice, far apart for these two.
TEST_F(SpeechSynthesiserTest, SpanishSoundsUnlikeEnglish)
{
    const QString numbers = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    const double english =
        zeroCrossings(SpeechSynthesiser::synthesise(numbers, voiceFor("en-us")).pcm);
    const double again =
        zeroCrossings(SpeechSynthesiser::synthesise(numbers, voiceFor("en-us")).pcm);
    const double spanish =
        zeroCrossings(SpeechSynthesiser::synthesise(numbers, voiceFor("es")).pcm);
    EXPECT_NEAR(again / english, 1.0, 0.05);
    EXPECT_GT(spanish / english, 1.2);
}

TEST_F(SpeechSynthesiserTest, ALanguageWithoutAVoiceSpeaksEnglish)
{
    const QString text = QStringLiteral("Good evening.");
    const QString english = SpeechSynthesiser::synthesise(text, voiceFor("en")).voiceName;
    for (const char* language : {"xx-nowhere", ""}) {
        const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(text, voiceFor(language));
        EXPECT_FALSE(speech.voiceFound) << language;
        EXPECT_EQ(speech.voiceName, english) << language;
        EXPECT_GT(loudest(speech.pcm), 1000) << language;
    }
}

TEST_F(SpeechSynthesiserTest, SpeedGenderAndVolumeChangeTheSound)
{
    const QString text = QStringLiteral("One two three four five six seven eight.");
    VoiceSettings slow = voiceFor("en-us");
    slow.wordsPerMinute = 100;
    VoiceSettings fast = slow;
    fast.wordsPerMinute = 400;
    EXPECT_GT(SpeechSynthesiser::synthesise(text, slow).durationMs(),
              2 * SpeechSynthesiser::synthesise(text, fast).durationMs());

    VoiceSettings female = voiceFor("en-us");
    female.gender = 2;
    VoiceSettings another = female;
    another.variant = 1;
    const QByteArray plain = SpeechSynthesiser::synthesise(text, voiceFor("en-us")).pcm;
    const QByteArray first = SpeechSynthesiser::synthesise(text, female).pcm;
    EXPECT_NE(first, plain);
    EXPECT_NE(SpeechSynthesiser::synthesise(text, another).pcm, first);

    VoiceSettings quiet = voiceFor("en-us");
    quiet.volume = 20;
    VoiceSettings loud = quiet;
    loud.volume = 200;
    EXPECT_LT(loudest(SpeechSynthesiser::synthesise(text, quiet).pcm),
              loudest(SpeechSynthesiser::synthesise(text, loud).pcm) / 2);
}

double rms(const QByteArray& pcm, qint64 from = 0, qint64 to = -1)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 end = to < 0 ? pcm.size() / 2 : std::min<qint64>(to, pcm.size() / 2);
    double sum = 0;
    for (qint64 i = from; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

// zero crossings per second of sound, a rough measure of how high or hissing it is
double crossingRate(const SynthesisedSpeech& speech)
{
    return zeroCrossings(speech.pcm) * SynthesisedSpeech::sampleRate /
           double(std::max<qint64>(1, speech.sampleCount()));
}

// The voice's pitch through the speech: one estimate (Hz) for each voiced 40 ms frame, from
// the strongest autocorrelation between 60 and 400 Hz; sorted.
std::vector<double> pitchTrack(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 count = pcm.size() / 2;
    const int rate = SynthesisedSpeech::sampleRate;
    const qint64 frame = rate / 25;
    std::vector<double> track;
    for (qint64 start = 0; start + 2 * frame < count; start += frame) {
        if (rms(pcm, start, start + frame) < 1000)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = rate / 400; lag <= rate / 60; ++lag) {
            double product = 0;
            double energy = 0;
            for (qint64 i = start; i < start + frame; ++i) {
                product += double(samples[i]) * samples[i + lag];
                energy += double(samples[i + lag]) * samples[i + lag];
            }
            const double score = energy > 0 ? product / std::sqrt(energy) : 0;
            if (score > best) {
                best = score;
                bestLag = lag;
            }
        }
        if (bestLag > 0)
            track.push_back(double(rate) / bestLag);
    }
    std::sort(track.begin(), track.end());
    return track;
}

double median(const std::vector<double>& sorted)
{
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

double spread(const std::vector<double>& sorted)
{
    return sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10] - sorted[sorted.size() / 10];
}

TEST_F(SpeechSynthesiserTest, SpeechTagsChangeHowTheWordsSound)
{
    const VoiceSettings voice = voiceFor("en-us");
    const auto say = [&voice](const char* tags) {
        return SpeechSynthesiser::synthesise(
            QString::fromUtf8(tags) + QStringLiteral("One two three four five six."), voice);
    };
    const SynthesisedSpeech plain = say("");
    SCOPED_TRACE(QStringLiteral("plain: %1 ms, RMS %2, %3 crossings/s")
                     .arg(plain.durationMs())
                     .arg(rms(plain.pcm))
                     .arg(crossingRate(plain))
                     .toStdString());

    EXPECT_GT(say("\\Spd=100\\").durationMs(), 2 * say("\\Spd=300\\").durationMs());
    EXPECT_LT(rms(say("\\Vol=16384\\").pcm), 0.4 * rms(plain.pcm));
    EXPECT_EQ(loudest(say("\\Vol=0\\").pcm), 0) << "no volume is silence";
    const std::vector<double> plainPitch = pitchTrack(plain.pcm);
    const double low = median(pitchTrack(say("\\Pit=80\\").pcm));
    const double high = median(pitchTrack(say("\\Pit=240\\").pcm));
    EXPECT_GT(high, 1.5 * low) << "median pitch " << low << " Hz and " << high << " Hz";
    EXPECT_LT(spread(pitchTrack(say("\\Chr=Monotone\\").pcm)), 0.5 * spread(plainPitch))
        << "a monotone voice keeps to one pitch";

    const SynthesisedSpeech whisper = say("\\Chr=Whisper\\");
    EXPECT_GT(crossingRate(whisper), 1.5 * crossingRate(plain)) << "a whisper is breath, not voice";
    EXPECT_EQ(wordsOf(whisper), wordsOf(plain));
}

TEST_F(SpeechSynthesiserTest, AStressedWordIsSlowerAndLouder)
{
    const VoiceSettings voice = voiceFor("en-us");
    const SynthesisedSpeech plain =
        SpeechSynthesiser::synthesise(QStringLiteral("never again"), voice);
    const SynthesisedSpeech stressed =
        SpeechSynthesiser::synthesise(QStringLiteral("\\Emp\\never again"), voice);
    ASSERT_EQ(plain.words.size(), 2);
    ASSERT_EQ(stressed.words.size(), 2);
    EXPECT_EQ(wordsOf(stressed), wordsOf(plain));
    EXPECT_GT(stressed.words[1].sample - stressed.words[0].sample,
              plain.words[1].sample - plain.words[0].sample);
    EXPECT_GT(rms(stressed.pcm, 0, stressed.words[1].sample),
              1.1 * rms(plain.pcm, 0, plain.words[1].sample));
}

TEST_F(SpeechSynthesiserTest, AMappedTextIsSaidWhileTheBalloonShowsTheOther)
{
    const VoiceSettings voice = voiceFor("en-us");
    const SynthesisedSpeech mapped = SpeechSynthesiser::synthesise(
        QStringLiteral("\\Map=\"one two three four five six seven\"=\"7\"\\ done"), voice);
    const SynthesisedSpeech shown = SpeechSynthesiser::synthesise(QStringLiteral("7 done"), voice);
    EXPECT_EQ(mapped.displayText, QStringLiteral("7 done"));
    EXPECT_GT(mapped.durationMs(), shown.durationMs() + 1000) << "seven words are said";
    QStringList revealed = wordsOf(mapped);
    revealed.removeDuplicates();
    EXPECT_EQ(revealed, (QStringList{QStringLiteral("7"), QStringLiteral("done")}))
        << "each word said reveals the shown text it stands for";
}

TEST_F(SpeechSynthesiserTest, WordsComeInOrderAtTheirPlaceInTheShownText)
{
    const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(
        QStringLiteral("\\Chr=Normal\\Peedy plays \\Pau=300\\\\Emp\\loud music"),
        voiceFor("en-us"));
    EXPECT_EQ(speech.displayText, QStringLiteral("Peedy plays loud music"));
    EXPECT_EQ(wordsOf(speech), QStringList({"Peedy", "plays", "loud", "music"}));
    for (qsizetype i = 1; i < speech.words.size(); ++i)
        EXPECT_GT(speech.words[i].sample, speech.words[i - 1].sample);
    EXPECT_LT(speech.words.last().sample, speech.sampleCount());
}

TEST_F(SpeechSynthesiserTest, APauseIsThatMuchSilenceBetweenTheWords)
{
    const VoiceSettings voice = voiceFor("en-us");
    const SynthesisedSpeech without =
        SpeechSynthesiser::synthesise(QStringLiteral("one \\Pau=0\\two"), voice);
    const SynthesisedSpeech with =
        SpeechSynthesiser::synthesise(QStringLiteral("one \\Pau=1000\\two"), voice);
    ASSERT_EQ(without.words.size(), 2);
    ASSERT_EQ(with.words.size(), 2);
    const qint64 second = SynthesisedSpeech::sampleRate;
    EXPECT_LT(longestSilence(without.pcm), second / 2);
    EXPECT_GE(longestSilence(with.pcm), second);
    EXPECT_LT(without.words[1].sample - without.words[0].sample, second);
    EXPECT_GE(with.words[1].sample - with.words[0].sample, second);
}

TEST_F(SpeechSynthesiserTest, MarkupAndPhonemeBracketsAreReadAsText)
{
    const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(
        QStringLiteral("<speak><prosody rate=\"x-slow\">fast</prosody></speak> [[h@l]]"),
        voiceFor("en-us"));
    EXPECT_EQ(speech.displayText,
              QStringLiteral("<speak><prosody rate=\"x-slow\">fast</prosody></speak> [[h@l]]"));
    const QStringList words = wordsOf(speech);
    EXPECT_TRUE(words.contains(QStringLiteral("speak"))) << qPrintable(words.join(u'|'));
    EXPECT_TRUE(words.contains(QStringLiteral("prosody"))) << qPrintable(words.join(u'|'));
    EXPECT_TRUE(words.contains(QStringLiteral("fast"))) << qPrintable(words.join(u'|'));
}

TEST_F(SpeechSynthesiserTest, ControlCharactersAndOddUnicodeAreHarmless)
{
    QString text = QStringLiteral("zero");
    text += QChar(u'\0');
    text += QStringLiteral("bell\aescape\x1b[31mred\r\nline ");
    text += QChar(0xD800); // a lone surrogate
    text += QString::fromUtf8(" \xf0\x9f\x98\x80 smile");
    const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(text, voiceFor("en-us"));
    EXPECT_FALSE(speech.displayText.contains(QChar(u'\0')));
    EXPECT_FALSE(speech.displayText.contains(QChar(0x1b)));
    EXPECT_EQ(speech.displayText.size(), text.size());
    const QStringList words = wordsOf(speech);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.last(), QStringLiteral("smile")); // positions survive the wide emoji
    EXPECT_TRUE(words.contains(QStringLiteral("zero")));
}

TEST_F(SpeechSynthesiserTest, TenThousandCharactersAreSpokenToTheEnd)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString text = sentence.repeated(10'000 / sentence.size() + 1).left(10'000);
    const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(text, voiceFor("en-us"));
    EXPECT_EQ(speech.displayText, text);
    // about 1,780 words at 175 a minute: several minutes of speech
    EXPECT_GT(speech.durationMs(), 5 * 60 * 1000);
    EXPECT_GT(speech.words.size(), 1700);
    for (const SpokenWord& word : speech.words) {
        ASSERT_GE(word.position, 0);
        ASSERT_LE(word.position + word.length, text.size());
    }
    EXPECT_GT(speech.words.last().position, text.size() - 20);
}

TEST_F(SpeechSynthesiserTest, NothingToSayIsNoSound)
{
    for (const char* text : {"", "\\Chr=Normal\\", "   ", "\\Emp\\ \t "}) {
        const SynthesisedSpeech speech =
            SpeechSynthesiser::synthesise(QString::fromUtf8(text), voiceFor("en-us"));
        EXPECT_TRUE(speech.pcm.isEmpty()) << text;
        EXPECT_TRUE(speech.words.isEmpty()) << text;
    }
    const SynthesisedSpeech pause =
        SpeechSynthesiser::synthesise(QStringLiteral("\\Pau=200\\"), voiceFor("en-us"));
    EXPECT_EQ(pause.durationMs(), 200);
}

TEST_F(SpeechSynthesiserTest, EveryShippedLanguageFileNamesAVoiceItHas)
{
    const QStringList languages = SpeechSynthesiser::languages();
    const QDir folder(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows/MSAgent/Intl"));
    const QStringList files = folder.entryList({QStringLiteral("*.DLL")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QString voice;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("voice=")))
                voice = line.mid(6).trimmed().toLower();
        EXPECT_TRUE(languages.contains(voice)) << name.toStdString() << ": " << voice.toStdString();
        // and it speaks with that voice, not English in its place
        VoiceSettings settings;
        settings.language = voice;
        EXPECT_TRUE(SpeechSynthesiser::synthesise(QStringLiteral("1 2 3"), settings).voiceFound)
            << name.toStdString();
    }
}

TEST_F(SpeechSynthesiserTest, ListsTheLanguagesItHasVoicesFor)
{
    const QStringList languages = SpeechSynthesiser::languages();
    for (const char* language : {"en-us", "es", "de", "fr-fr", "pt-br", "it", "nl"})
        EXPECT_TRUE(languages.contains(QString::fromUtf8(language))) << language;
    EXPECT_FALSE(languages.contains(QStringLiteral("xx-nowhere")));
}

} // namespace
