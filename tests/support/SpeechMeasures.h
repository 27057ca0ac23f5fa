// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measures of synthesised speech that hold for any synthesiser: loudness, silence, pitch,
// and the shown words in the order they are heard.
#include "platform/speech/SynthesisedSpeech.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace speech_measures {

inline QStringList wordsOf(const SynthesisedSpeech& speech)
{
    QStringList words;
    for (const SpokenWord& word : speech.words)
        words.append(speech.displayText.mid(word.position, word.length));
    return words;
}

inline int loudest(const QByteArray& pcm)
{
    int peak = 0;
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

inline double zeroCrossings(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    qint64 crossings = 0;
    for (qsizetype i = 1; i < pcm.size() / 2; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return double(crossings);
}

inline qint64 longestSilence(const QByteArray& pcm)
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

inline double rms(const QByteArray& pcm, qint64 from = 0, qint64 to = -1)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 end = to < 0 ? pcm.size() / 2 : std::min<qint64>(to, pcm.size() / 2);
    double sum = 0;
    for (qint64 i = from; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

// the RMS of the 20 ms frames with sound in them, so that pauses do not count
inline double soundingRms(const QByteArray& pcm, qint64 from, qint64 to)
{
    const qint64 frame = SynthesisedSpeech::sampleRate / 50;
    double sum = 0;
    qint64 frames = 0;
    for (qint64 start = from; start + frame <= to; start += frame) {
        const double level = rms(pcm, start, start + frame);
        if (level > 300) {
            sum += level * level;
            ++frames;
        }
    }
    return frames > 0 ? std::sqrt(sum / double(frames)) : 0.0;
}

// zero crossings per second of sound, a rough measure of how high or hissing it is
inline double crossingRate(const SynthesisedSpeech& speech)
{
    return zeroCrossings(speech.pcm) * SynthesisedSpeech::sampleRate /
           double(std::max<qint64>(1, speech.sampleCount()));
}

// The voice's pitch through the speech: one estimate (Hz) for each voiced 40 ms frame, from
// the strongest autocorrelation between 60 and 400 Hz; sorted.
inline std::vector<double> pitchTrack(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 count = pcm.size() / 2;
    const int rate = SynthesisedSpeech::sampleRate;
    const qint64 frame = rate / 25;
    std::vector<double> track;
    for (qint64 start = 0; start + 2 * frame < count; start += frame) {
        const double level = rms(pcm, start, start + frame);
        if (level < 1000)
            continue;
        // the score at every lag; the period is the shortest lag that scores nearly as well
        // as the best, since a multiple of the period scores as well as the period itself
        std::vector<double> scores(std::size_t(rate / 60 + 2), 0.0);
        double best = 0;
        for (int lag = rate / 400; lag <= rate / 60; ++lag) {
            double product = 0;
            double energy = 0;
            for (qint64 i = start; i < start + frame; ++i) {
                product += double(samples[i]) * samples[i + lag];
                energy += double(samples[i + lag]) * samples[i + lag];
            }
            scores[std::size_t(lag)] = energy > 0 ? product / std::sqrt(energy) : 0;
            best = std::max(best, scores[std::size_t(lag)]);
        }
        // a frame without a period (a hiss, a click) has no pitch
        if (best < 0.6 * level * std::sqrt(double(frame)))
            continue;
        int bestLag = 0;
        for (int lag = rate / 400 + 1; lag < rate / 60; ++lag) {
            const double score = scores[std::size_t(lag)];
            if (score >= 0.85 * best && score >= scores[std::size_t(lag - 1)] &&
                score >= scores[std::size_t(lag + 1)]) {
                bestLag = lag;
                break;
            }
        }
        if (bestLag > 0)
            track.push_back(double(rate) / bestLag);
    }
    std::sort(track.begin(), track.end());
    return track;
}

inline double median(const std::vector<double>& sorted)
{
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

inline double spread(const std::vector<double>& sorted)
{
    return sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10] - sorted[sorted.size() / 10];
}

} // namespace speech_measures
