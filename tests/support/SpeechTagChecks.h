// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the speech tags must do with any synthesiser's voice, for each synthesiser's tests.
#include "platform/speech/SpeechSynthesiser.h"
#include "support/SpeechMeasures.h"

#include <gtest/gtest.h>

namespace speech_measures {

inline void checkAStressedWordIsSlowerAndLouder(const VoiceSettings& voice)
{
    const SynthesisedSpeech plain =
        SpeechSynthesiser::synthesise(QStringLiteral("never again"), voice);
    const SynthesisedSpeech stressed =
        SpeechSynthesiser::synthesise(QStringLiteral("\\Emp\\never again"), voice);
    // ASSERT rather than EXPECT, because the lines below index words[1] and so need exactly two
    // word marks.
    ASSERT_EQ(plain.words.size(), 2);
    ASSERT_EQ(stressed.words.size(), 2);
    EXPECT_EQ(wordsOf(stressed), wordsOf(plain));
    EXPECT_GT(stressed.words[1].sample - stressed.words[0].sample,
              plain.words[1].sample - plain.words[0].sample);
    EXPECT_GT(soundingRms(stressed.pcm, 0, stressed.words[1].sample),
              1.1 * soundingRms(plain.pcm, 0, plain.words[1].sample));
}

// \Map pairs a spoken text with a shown one: the voice says the seven words while the display text
// holds only "7" followed by " done".
inline void checkAMappedTextIsSaidWhileTheBalloonShowsTheOther(const VoiceSettings& voice)
{
    const SynthesisedSpeech mapped = SpeechSynthesiser::synthesise(
        QStringLiteral("\\Map=\"one two three four five six seven\"=\"7\"\\ done"), voice);
    const SynthesisedSpeech shown = SpeechSynthesiser::synthesise(QStringLiteral("7 done"), voice);
    EXPECT_EQ(mapped.displayText, QStringLiteral("7 done"));
    // Seven spoken words in place of one shown token must add more than a second to the duration
    // of the plain "7 done".
    EXPECT_GT(mapped.durationMs(), shown.durationMs() + 1000) << "seven words are said";
    // Each word mark carries the shown text it reveals, so all seven spoken words report "7".
    // Removing duplicates collapses them into one entry, leaving "7" then "done" in order.
    QStringList revealed = wordsOf(mapped);
    revealed.removeDuplicates();
    EXPECT_EQ(revealed, (QStringList{QStringLiteral("7"), QStringLiteral("done")}))
        << "each word said reveals the shown text it stands for";
}

// \Pau=N asks for N ms of silence. With 0 the longest silence stays under half a second; with 1000
// it reaches a whole second, and the gap between the two word starts follows the same bounds.
inline void checkAPauseIsThatMuchSilenceBetweenTheWords(const VoiceSettings& voice)
{
    const SynthesisedSpeech without =
        SpeechSynthesiser::synthesise(QStringLiteral("one \\Pau=0\\two"), voice);
    const SynthesisedSpeech with =
        SpeechSynthesiser::synthesise(QStringLiteral("one \\Pau=1000\\two"), voice);
    ASSERT_EQ(without.words.size(), 2);
    ASSERT_EQ(with.words.size(), 2);
    // sampleRate samples make one second, so "second" is a sample count, comparable with
    // longestSilence and with word sample positions.
    const qint64 second = SynthesisedSpeech::sampleRate;
    EXPECT_LT(longestSilence(without.pcm), second / 2);
    EXPECT_GE(longestSilence(with.pcm), second);
    EXPECT_LT(without.words[1].sample - without.words[0].sample, second);
    EXPECT_GE(with.words[1].sample - with.words[0].sample, second);
}

// The first and last sample above a whisper's level, in ms from the start; -1 when silent.
inline std::pair<qint64, qint64> soundingSpanMs(const QByteArray& pcm)
{
    // The bytes are read as 16-bit samples, two bytes each; the integer halving drops an odd
    // trailing byte.
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 count = pcm.size() / 2;
    qint64 first = 0;
    // A sample counts as sounding once its magnitude is above 64.
    while (first < count && std::abs(int(samples[first])) <= 64)
        ++first;
    qint64 last = count - 1;
    // Scans back from the end but never past first, so a buffer with no sounding sample leaves
    // last below first.
    while (last >= first && std::abs(int(samples[last])) <= 64)
        --last;
    // Nothing sounded, including an empty buffer where count is 0, so both spans are -1.
    if (first == count)
        return {-1, -1};
    // The second value is the length of the quiet tail, not the position of the last sounding
    // sample: sampleRate / 4 quiet samples after it give 250.
    return {first * 1000 / SynthesisedSpeech::sampleRate,
            (count - 1 - last) * 1000 / SynthesisedSpeech::sampleRate};
}

// The words are heard from the first sample to the last: the synthesiser's own silence around
// them is gone, the pauses a script asks for stay.
inline void checkTheWordsAreHeardFromTheFirstSampleToTheLast(const VoiceSettings& voice)
{
    // Each row bounds the quiet in ms before the first sounding sample and after the last. Plain
    // text may lead by up to 2 ms and trail by up to 25 ms, while a 300 ms pause at either end
    // must leave at least 300 ms of quiet on that side.
    const struct
    {
        const char* text;
        qint64 leadAtLeast, leadAtMost, tailAtLeast, tailAtMost;
    } cases[] = {
        {"Hello there, listeners.", 0, 2, 0, 25},
        {"\\Pau=300\\Hello there.", 300, 302, 0, 25},
        {"Hello there.\\Pau=300\\", 0, 2, 300, 325},
    };
    for (const auto& test : cases) {
        const SynthesisedSpeech speech =
            SpeechSynthesiser::synthesise(QString::fromUtf8(test.text), voice);
        const auto [lead, tail] = soundingSpanMs(speech.pcm);
        EXPECT_GE(lead, test.leadAtLeast) << test.text;
        EXPECT_LE(lead, test.leadAtMost) << test.text;
        EXPECT_GE(tail, test.tailAtLeast) << test.text;
        EXPECT_LE(tail, test.tailAtMost) << test.text;
        // An empty word list ends the whole check here, since first() and last() below need at
        // least one mark.
        ASSERT_FALSE(speech.words.isEmpty()) << test.text;
        // The first word mark, turned into ms, may come no later than 50 ms after the first sound.
        EXPECT_LE(speech.words.first().sample * 1000 / SynthesisedSpeech::sampleRate, lead + 50)
            << test.text << ": the first word is shown as it is heard";
        // The last mark must lie within the synthesised samples.
        EXPECT_LE(speech.words.last().sample, speech.sampleCount()) << test.text;
    }
}

} // namespace speech_measures
