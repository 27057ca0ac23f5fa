// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechSynthesiser.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>

// Speech reaches the sound server when one runs (MIXTALK_AUDIO unset), else the silent sink;
// the label says which.
namespace {

// 100 characters
const QString Sentence = QStringLiteral("This song is 'Rain Again' by Mr. Blue, from the album "
                                        "Grey Skies; it's the third song played tonight");

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void speakToFirstSample(benchmark::State& state)
{
    SpeechEngine engine;
    bool audible = false;
    for (auto _ : state) {
        const qint64 start = steadyNs();
        auto playback = engine.speak(Sentence, VoiceSettings());
        auto& pcm = static_cast<PcmPlayback&>(*playback);
        while (pcm.firstSampleAt() < 0 && steadyNs() - start < 5'000'000'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 firstSample = pcm.firstSampleAt();
        state.SetIterationTime(double(firstSample - start) / 1e9);
        audible = pcm.reachesSound();
        playback->stop();
        playback.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (firstSample < 0) {
            state.SkipWithError("no sample reached the sink within 5 s");
            break;
        }
    }
    state.SetLabel(audible ? "sound server" : "silent sink");
}
BENCHMARK(speakToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void synthesiseSentence(benchmark::State& state)
{
    qint64 samples = 0;
    for (auto _ : state) {
        const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(Sentence, VoiceSettings());
        samples += speech.sampleCount();
        benchmark::DoNotOptimize(speech.pcm.constData());
    }
    // how many times faster than real time
    state.counters["realtime"] = benchmark::Counter(double(samples) / SynthesisedSpeech::sampleRate,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(synthesiseSentence)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
