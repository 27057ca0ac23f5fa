// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechSynthesiser.h"
#include "support/MissingPiece.h"
#include "support/SpeechMeasures.h"
#include "support/SpeechTagChecks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace speech_measures;

// Default voice settings with only the language set, so each test changes just what it measures.
VoiceSettings voiceFor(const char* language)
{
    VoiceSettings voice;
    voice.language = QString::fromUtf8(language);
    return voice;
}

// Every test here needs a working synthesiser; when startError reports a problem the test is
// skipped rather than failed.
class SpeechSynthesiserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SpeechSynthesiser::startError().isEmpty())
            SKIP_FOR_MISSING_PIECE(SpeechSynthesiser::startError().toStdString());
    }
};

// Each of the seven languages must find its own voice, speak more than half a second, peak above
// 1000 and use a voiceName no earlier language used. The last two checks show the lookup ignores
// letter case and treats "_" like "-": "ES" resolves as "es" (index 1) and "pt_BR" as "pt-br"
// (index 4).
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
    // A long run of numbers gives enough samples for a stable count. Two English runs must agree
    // within 5 percent, while Spanish must cross zero at least 20 percent more often than English.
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

// An unknown code and an empty one both report voiceFound false, yet must still be audible and use
// exactly the voice that "en" picks.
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

// Going from 100 to 400 words per minute would ideally cut the length four times; the test asks
// only for more than two. Gender 2 and then variant 1 must each change the samples. Volume 20 must
// peak below half of what volume 200 peaks at.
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

// Tags are put in front of the same words so each result can be set against the untagged one.
// SCOPED_TRACE attaches the plain measurements to every failure below, which makes a failed ratio
// readable.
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

    // Speed 100 against 300 would ideally triple the length; only more than double is required.
    EXPECT_GT(say("\\Spd=100\\").durationMs(), 2 * say("\\Spd=300\\").durationMs());
    EXPECT_LT(rms(say("\\Vol=16384\\").pcm), 0.4 * rms(plain.pcm));
    EXPECT_EQ(loudest(say("\\Vol=0\\").pcm), 0) << "no volume is silence";
    const std::vector<double> plainPitch = pitchTrack(plain.pcm);
    // The median of each pitch track is compared, so a few misread frames do not swing the result.
    const double low = median(pitchTrack(say("\\Pit=80\\").pcm));
    const double high = median(pitchTrack(say("\\Pit=240\\").pcm));
    EXPECT_GT(high, 1.5 * low) << "median pitch " << low << " Hz and " << high << " Hz";
    EXPECT_LT(spread(pitchTrack(say("\\Chr=Monotone\\").pcm)), 0.5 * spread(plainPitch))
        << "a monotone voice keeps to one pitch";

    // Whisper must raise the zero-crossing rate by half again while the recognised words stay
    // identical, so the tone changes and nothing is dropped.
    const SynthesisedSpeech whisper = say("\\Chr=Whisper\\");
    EXPECT_GT(crossingRate(whisper), 1.5 * crossingRate(plain)) << "a whisper is breath, not voice";
    EXPECT_EQ(wordsOf(whisper), wordsOf(plain));
}

// Shared checks from SpeechTagChecks, run here with the American English voice.
TEST_F(SpeechSynthesiserTest, AStressedWordIsSlowerAndLouder)
{
    checkAStressedWordIsSlowerAndLouder(voiceFor("en-us"));
}

TEST_F(SpeechSynthesiserTest, AMappedTextIsSaidWhileTheBalloonShowsTheOther)
{
    checkAMappedTextIsSaidWhileTheBalloonShowsTheOther(voiceFor("en-us"));
}

// The tags vanish from displayText and the pause and stress still leave all four words. Word start
// samples must rise strictly, and the last must fall inside the audio.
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
    checkAPauseIsThatMuchSilenceBetweenTheWords(voiceFor("en-us"));
}

TEST_F(SpeechSynthesiserTest, TheWordsAreHeardFromTheFirstSampleToTheLast)
{
    checkTheWordsAreHeardFromTheFirstSampleToTheLast(voiceFor("en-us"));
}

// Markup and double brackets must not be read as synthesiser markup: the shown text is unchanged
// and the tag names themselves are spoken as words.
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

// The input mixes NUL, BEL, an escape sequence, CR LF, an unpaired high surrogate and a four-byte
// character. displayText may replace the NUL and escape but must keep the same length, so word
// positions still index the caller's text.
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
    // Worked numbers: the sentence is 45 characters, so 10000 / 45 + 1 = 223 copies give 10035
    // characters, and left() trims them to exactly 10000.
    const QString text = sentence.repeated(10'000 / sentence.size() + 1).left(10'000);
    const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(text, voiceFor("en-us"));
    EXPECT_EQ(speech.displayText, text);
    // about 1,780 words at 175 a minute: several minutes of speech
    EXPECT_GT(speech.durationMs(), 5 * 60 * 1000);
    EXPECT_GT(speech.words.size(), 1700);
    // Every word span must lie inside the text; ASSERT stops at the first bad span instead of
    // reporting thousands.
    for (const SpokenWord& word : speech.words) {
        ASSERT_GE(word.position, 0);
        ASSERT_LE(word.position + word.length, text.size());
    }
    // A word starting within the last 20 characters shows speech was not cut off partway through.
    EXPECT_GT(speech.words.last().position, text.size() - 20);
}

// Empty text, a tag alone, and whitespace with or without a stress must produce no samples and no
// words, while a lone 200 ms pause yields exactly 200 ms of audio.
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

// Reads each DLL in the data folder as text and keeps the value of its last "voice=" line, trimmed
// and lower-cased. That name must be listed by languages() and must be found as a voice, not
// replaced by the English fallback.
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

// The seven languages used above must be listed, and a made-up code must not be.
TEST_F(SpeechSynthesiserTest, ListsTheLanguagesItHasVoicesFor)
{
    const QStringList languages = SpeechSynthesiser::languages();
    for (const char* language : {"en-us", "es", "de", "fr-fr", "pt-br", "it", "nl"})
        EXPECT_TRUE(languages.contains(QString::fromUtf8(language))) << language;
    EXPECT_FALSE(languages.contains(QStringLiteral("xx-nowhere")));
}

} // namespace
