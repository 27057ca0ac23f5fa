// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/FliteSynthesiser.h"
#include "platform/speech/SpeechSynthesiser.h"
#include "support/SpeechMeasures.h"
#include "support/SpeechTagChecks.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace speech_measures;

// Builds Flite voice settings from a voice name; the language defaults to en-us, which the last
// test shows keeps the request on Flite.
VoiceSettings flite(const char* name, const char* language = "en-us")
{
    VoiceSettings voice;
    voice.engine = VoiceEngine::Flite;
    voice.fliteVoice = QString::fromUtf8(name);
    voice.language = QString::fromUtf8(language);
    return voice;
}

SynthesisedSpeech say(const QString& text, const VoiceSettings& voice)
{
    return SpeechSynthesiser::synthesise(text, voice);
}

// Splits the shown text into runs of word characters and apostrophes, the words the synthesiser is
// expected to report: "o'clock!" gives o'clock and "(really)" gives really.
QStringList shownWords(const QString& text)
{
    QStringList words;
    // Static, so the pattern is built once for every call.
    static const QRegularExpression word(QStringLiteral("[\\w']+"));
    for (auto match = word.globalMatch(text); match.hasNext();)
        words.append(match.next().captured());
    return words;
}

TEST(FliteSynthesiserTest, EveryVoiceSpeaksTheWordsInOrderForAPlausibleTime)
{
    const QString text = QStringLiteral("Hello, this is the radio for you tonight.");
    QList<QByteArray> sounds;
    for (const QString& name : FliteSynthesiser::voiceNames()) {
        SCOPED_TRACE(name.toStdString());
        const SynthesisedSpeech speech = say(text, flite(qPrintable(name)));
        // The reported name is the engine prefix followed by the voice's own name.
        EXPECT_EQ(speech.voiceName, QStringLiteral("flite/") + name);
        // eight words at a speaking pace: two to four seconds at 22050 Hz, whatever the
        // voice's own rate
        EXPECT_GT(speech.durationMs(), 1500);
        EXPECT_LT(speech.durationMs(), 4500);
        // A loudest level above 3000 means the voice was audible, not near silence.
        EXPECT_GT(loudest(speech.pcm), 3000);
        EXPECT_EQ(wordsOf(speech), shownWords(text));
        // Each word must start at a later sample than the one before, so the marks follow speaking
        // order.
        for (qsizetype i = 1; i < speech.words.size(); ++i)
            EXPECT_GT(speech.words[i].sample, speech.words[i - 1].sample);
        // Comparing with the earlier voices' whole sample arrays catches two names that give the
        // same sound.
        EXPECT_FALSE(sounds.contains(speech.pcm)) << "each voice sounds its own";
        sounds.append(speech.pcm);
    }
}

TEST(FliteSynthesiserTest, WordsComeAtTheirPlaceInTheShownText)
{
    struct Case
    {
        const char* text;
        QStringList words;
    };
    // Tags between backslashes, such as the pause and stress tags in the first case, never count
    // as words; punctuation is dropped while apostrophes and digits stay, and accented letters are
    // word letters.
    const Case cases[] = {
        {"\\Chr=Normal\\Peedy plays \\Pau=300\\\\Emp\\loud music",
         {"Peedy", "plays", "loud", "music"}},
        {"Peedy's song, (really) - at 10 o'clock!",
         {"Peedy's", "song", "really", "at", "10", "o'clock"}},
        {"\"Quoted\" words... and more?", {"Quoted", "words", "and", "more"}},
        {"caf\u00e9 na\u00efve r\u00e9sum\u00e9", {"caf\u00e9", "na\u00efve", "r\u00e9sum\u00e9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SynthesisedSpeech speech = say(QString::fromUtf8(c.text), flite("slt"));
        EXPECT_EQ(wordsOf(speech), c.words);
        for (qsizetype i = 1; i < speech.words.size(); ++i)
            EXPECT_GT(speech.words[i].sample, speech.words[i - 1].sample);
        ASSERT_FALSE(speech.words.isEmpty());
        // The last word starts inside the audio, so no word mark points past the end.
        EXPECT_LT(speech.words.last().sample, speech.sampleCount());
    }
}

TEST(FliteSynthesiserTest, SpeechTagsChangeHowTheWordsSound)
{
    for (const char* name : {"slt", "rms"}) {
        SCOPED_TRACE(name);
        // Puts the tags before the same six-word sentence, so each measure differs from the plain
        // reading only by the tags.
        const auto tagged = [name](const char* tags) {
            return say(QString::fromUtf8(tags) + QStringLiteral("One two three four five six."),
                       flite(name));
        };
        const SynthesisedSpeech plain = tagged("");
        // A speed of 100 against 300 is a third of the rate; the test asks for more than twice the
        // length rather than three times, leaving margin.
        EXPECT_GT(tagged("\\Spd=100\\").durationMs(), 2 * tagged("\\Spd=300\\").durationMs());
        // Vol=16384 must bring the RMS level below 0.4 of the untagged reading.
        EXPECT_LT(rms(tagged("\\Vol=16384\\").pcm), 0.4 * rms(plain.pcm));
        EXPECT_EQ(loudest(tagged("\\Vol=0\\").pcm), 0) << "no volume is silence";
        const double low = median(pitchTrack(tagged("\\Pit=80\\").pcm));
        const double high = median(pitchTrack(tagged("\\Pit=240\\").pcm));
        // Pitch 240 is three times 80, yet the median is only required to be 1.5 times higher, a
        // wide margin for the pitch track.
        EXPECT_GT(high, 1.5 * low) << "median pitch " << low << " Hz and " << high << " Hz";
        // Under Monotone the spread of the pitch track must be less than half that of the plain
        // voice.
        EXPECT_LT(spread(pitchTrack(tagged("\\Chr=Monotone\\").pcm)),
                  0.5 * spread(pitchTrack(plain.pcm)))
            << "a monotone voice keeps to one pitch";
        const SynthesisedSpeech whisper = tagged("\\Chr=Whisper\\");
        EXPECT_LT(rms(whisper.pcm), 0.5 * rms(plain.pcm)) << "a whisper is quiet";
        // Whispering changes the sound but not the words that are marked.
        EXPECT_EQ(wordsOf(whisper), wordsOf(plain));
        // mixed excitation adds noise, so the voice that comes back is compared by its measures
        const SynthesisedSpeech normal = tagged("\\Chr=Normal\\");
        // within the noise of where the sound starts and ends
        EXPECT_NEAR(normal.durationMs(), plain.durationMs(), 20)
            << "the voice comes back as it was";
        // After returning to Normal the median pitch must be within 5% of the plain voice's.
        EXPECT_NEAR(median(pitchTrack(normal.pcm)) / median(pitchTrack(plain.pcm)), 1.0, 0.05);
    }
}

TEST(FliteSynthesiserTest, AStressedWordIsSlowerAndLouder)
{
    checkAStressedWordIsSlowerAndLouder(flite("slt"));
}

TEST(FliteSynthesiserTest, AMappedTextIsSaidWhileTheBalloonShowsTheOther)
{
    checkAMappedTextIsSaidWhileTheBalloonShowsTheOther(flite("slt"));
}

TEST(FliteSynthesiserTest, APauseIsThatMuchSilenceBetweenTheWords)
{
    checkAPauseIsThatMuchSilenceBetweenTheWords(flite("slt"));
    // A pause with no words still produces exactly its 200 ms of audio.
    EXPECT_EQ(say(QStringLiteral("\\Pau=200\\"), flite("slt")).durationMs(), 200);
    // Blanks and a tag that sounds nothing give no samples at all.
    EXPECT_TRUE(say(QStringLiteral("  \\Chr=Normal\\ "), flite("slt")).pcm.isEmpty());
}

TEST(FliteSynthesiserTest, TheWordsAreHeardFromTheFirstSampleToTheLast)
{
    // The shared check runs against each of three voices.
    for (const char* name : {"slt", "rms", "kal16"}) {
        SCOPED_TRACE(name);
        checkTheWordsAreHeardFromTheFirstSampleToTheLast(flite(name));
    }
}

TEST(FliteSynthesiserTest, OnlyEnglishGoesToFlite)
{
    struct Case
    {
        const char* language;
        bool flite;
    };
    // Language tags match without regard to case or to dash versus underscore, and a bare "en"
    // counts; the other languages go elsewhere, yet each must still find a voice and be audible
    // above 1000.
    const Case cases[] = {{"en-us", true}, {"en-gb", true},  {"EN_us", true}, {"en", true},
                          {"de", false},   {"fr-fr", false}, {"es", false}};
    for (const Case& c : cases) {
        const SynthesisedSpeech speech = say(QStringLiteral("1 2 3"), flite("rms", c.language));
        EXPECT_EQ(speech.voiceName.startsWith(QStringLiteral("flite/")), c.flite)
            << c.language << " " << qPrintable(speech.voiceName);
        EXPECT_TRUE(speech.voiceFound) << c.language;
        EXPECT_GT(loudest(speech.pcm), 1000) << c.language;
    }
    VoiceSettings espeak = flite("rms");
    // Choosing the other engine keeps the request off Flite even with an English language and a
    // Flite voice name.
    espeak.engine = VoiceEngine::EspeakNg;
    EXPECT_FALSE(say(QStringLiteral("1 2 3"), espeak).voiceName.startsWith(u"flite/"));
    // An unknown Flite voice name falls back to slt.
    EXPECT_EQ(say(QStringLiteral("1 2 3"), flite("nobody")).voiceName, u"flite/slt");
}

} // namespace
