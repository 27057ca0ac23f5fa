// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Speech from the moment it is asked for to its first sample with the sound server, from its
// last sample to its end, what an idle character's open stream costs, and how fast the
// synthesisers are. Speech reaches the sound server when one runs, else the silent sink; the
// label says which. Started as it is, the program runs itself again inside a private PipeWire
// with a dummy sink when PipeWire is installed; MIXTALK_AUDIO=null measures the silent sink and
// MIXTALK_BENCH_SOUND=desktop the desktop's own sound server.
#include "common/WindowsFiles.h"
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechSynthesiser.h"
#include "platform/stage/AgentTrace.h"
#include "platform/stage/StageAgent.h"
#include "platform/stage/StageCharacter.h"
#include "platform/windir/WindowsTree.h"
#include "support/PrivateSoundServer.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// 100 characters
const QString Sentence = QStringLiteral("This song is 'Rain Again' by Mr. Blue, from the album "
                                        "Grey Skies; it's the third song played tonight");
const QString Short = QStringLiteral("Hi there, folks.");

// the median of the iterations' times, beside their mean
class Median
{
public:
    void add(double ms) { m_samples.push_back(ms); }
    void report(benchmark::State& state, const char* name)
    {
        if (m_samples.empty())
            return;
        std::sort(m_samples.begin(), m_samples.end());
        state.counters[name] = m_samples[m_samples.size() / 2];
    }

private:
    std::vector<double> m_samples;
};

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The private sound server's dummy sink as it plays, recorded by parecord in blocks of 10 ms:
// when the first sample of a sound is played there, by when its block arrives.
class SinkMonitor
{
public:
    static constexpr int threshold = 300;

    SinkMonitor()
    {
        if (qEnvironmentVariable("MIXTALK_BENCH_SOUND") != u"private")
            return;
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_recorder.start(QStringLiteral("parecord"),
                         {QStringLiteral("--device=%1.monitor").arg(PrivateSoundServer::sinkName),
                          QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(SynthesisedSpeech::sampleRate),
                          QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        m_recorder.waitForStarted(3000);
    }
    ~SinkMonitor()
    {
        m_recorder.terminate();
        m_recorder.waitForFinished(3000);
    }

    bool hears() const { return m_recorder.state() == QProcess::Running; }
    // from now on, waits for the first sound, once the sink has been quiet for a moment
    void listen()
    {
        QEventLoop quiet;
        QTimer::singleShot(300, &quiet, &QEventLoop::quit);
        quiet.exec();
        m_recorder.readAllStandardOutput();
        m_heardAt = -1;
        m_listening = true;
    }
    // in ns of the steady clock; -1 before it
    qint64 heardAt() const { return m_heardAt; }

private:
    void read()
    {
        const QByteArray block = m_recorder.readAllStandardOutput();
        if (!m_listening)
            return;
        const qint64 arrived = steadyNs();
        const auto* samples = reinterpret_cast<const qint16*>(block.constData());
        const qsizetype count = block.size() / 2;
        for (qsizetype i = 0; i < count; ++i) {
            if (std::abs(int(samples[i])) > threshold) {
                m_heardAt = arrived - (count - i) * 1'000'000'000 / SynthesisedSpeech::sampleRate;
                m_listening = false;
                return;
            }
        }
    }

    QProcess m_recorder;
    qint64 m_heardAt = -1;
    bool m_listening = false;
};

// when the first sample the monitor hears is due in pcm, in ns from its start: speech starts
// with a little silence of its own
qint64 firstSoundIn(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
        if (std::abs(int(samples[i])) > SinkMonitor::threshold)
            return i * 1'000'000'000 / SynthesisedSpeech::sampleRate;
    }
    return 0;
}

// espeak-ng's default voice, or Peedy's (Flite's rms)
VoiceSettings voiceFor(benchmark::State& state)
{
    VoiceSettings voice;
    if (state.range(0) == 1) {
        voice.engine = VoiceEngine::Flite;
        voice.fliteVoice = QStringLiteral("rms");
        voice.wordsPerMinute = 170;
    }
    return voice;
}

void labelVoice(benchmark::State& state, bool audible)
{
    state.SetLabel(std::string(state.range(0) == 1 ? "flite/rms, " : "espeak-ng, ") +
                   (audible ? "sound server" : "silent sink"));
}

// runs events until done() or five seconds
template <typename Done> bool runEventsUntil(Done done)
{
    const qint64 deadline = steadyNs() + 5'000'000'000;
    while (!done() && steadyNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// A text spoken at once: synthesised on the calling thread, then played through a stream
// opened for it. The time is to the first sample with the sound server, heard_median_ms to
// when the dummy sink played it, less the silence the speech starts with.
void speakToFirstSample(benchmark::State& state)
{
    SpeechEngine engine;
    const VoiceSettings voice = voiceFor(state);
    SinkMonitor monitor;
    bool audible = false;
    Median median;
    Median heard;
    for (auto _ : state) {
        monitor.listen();
        const qint64 start = steadyNs();
        auto playback = engine.speak(Sentence, voice);
        auto& pcm = static_cast<PcmPlayback&>(*playback);
        const bool started = runEventsUntil([&pcm] { return pcm.firstSampleAt() >= 0; });
        state.SetIterationTime(double(pcm.firstSampleAt() - start) / 1e9);
        median.add(double(pcm.firstSampleAt() - start) / 1e6);
        if (monitor.hears() && runEventsUntil([&monitor] { return monitor.heardAt() >= 0; }))
            heard.add(double(monitor.heardAt() - start - firstSoundIn(pcm.speech().pcm)) / 1e6);
        audible = pcm.reachesSound();
        playback->stop();
        playback.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!started)
            return state.SkipWithError("no sample reached the sink within 5 s");
    }
    median.report(state, "median_ms");
    heard.report(state, "heard_median_ms");
    labelVoice(state, audible);
}
BENCHMARK(speakToFirstSample)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// From the moment the last sample is heard by the playback's clock (the first one's time and
// the speech's length) to the end it reports.
void speechEndToFinished(benchmark::State& state)
{
    SpeechEngine engine;
    const VoiceSettings voice = voiceFor(state);
    bool audible = false;
    Median median;
    for (auto _ : state) {
        auto playback = engine.speak(Short, voice);
        auto& pcm = static_cast<PcmPlayback&>(*playback);
        qint64 finishedAt = -1;
        QObject::connect(playback.get(), &SpeechPlayback::finished,
                         [&finishedAt] { finishedAt = steadyNs(); });
        if (!runEventsUntil([&finishedAt] { return finishedAt >= 0; }))
            return state.SkipWithError("the speech did not end within 5 s");
        const qint64 heardEnd = pcm.firstSampleAt() + pcm.speech().durationMs() * 1'000'000;
        state.SetIterationTime(double(std::max<qint64>(finishedAt - heardEnd, 0)) / 1e9);
        median.add(double(finishedAt - heardEnd) / 1e6);
        audible = pcm.reachesSound();
        playback.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    median.report(state, "median_ms");
    labelVoice(state, audible);
}
BENCHMARK(speechEndToFinished)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Peedy speaking the sentence: 0 as the DJ has it talk (the words announced, an animation
// waited for, then the Speak), 1 with the Speak queued behind the animation, 2 with nothing
// before it. The time is from the Speak starting to its first sample with the sound server,
// heard_median_ms to when the dummy sink played it (less the silence the speech starts with),
// and end_median_ms from its last sample by
// the playback's clock to its request completing.
void stageSpeakToFirstSample(benchmark::State& state)
{
    TempFolder folder;
    const WindowsTree windows(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows"));
    AgentTrace trace(folder.filePath(QStringLiteral("trace.txt")));
    SpeechEngine engine;
    StageAgent agent(windows, trace, engine, folder.filePath(QStringLiteral("stage.ini")));
    agent.load(QStringLiteral("PEEDY"), QStringLiteral("Peedy.acs"));
    StageCharacter& peedy = *agent.character(QStringLiteral("PEEDY"));
    peedy.show(true);
    const auto waitFor = [](const AgentRequestPtr& request) {
        const qint64 deadline = steadyNs() + 30'000'000'000;
        while (request->status() != 0 && steadyNs() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    SinkMonitor monitor;
    bool audible = false;
    Median median;
    Median heard;
    Median end;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            peedy.prepareSpeech(Sentence);
            waitFor(peedy.play(QStringLiteral("Wave")));
        } else if (state.range(0) == 1) {
            peedy.play(QStringLiteral("Wave"));
        }
        monitor.listen();
        const AgentRequestPtr spoken = peedy.speak(Sentence);
        const auto speaking = [&peedy] {
            const auto* pcm = static_cast<const PcmPlayback*>(peedy.currentSpeech());
            return pcm && pcm->firstSampleAt() >= 0 ? pcm : nullptr;
        };
        if (!runEventsUntil(speaking))
            return state.SkipWithError("the Speak did not start within 5 s");
        const PcmPlayback* pcm = speaking();
        state.SetIterationTime(double(pcm->firstSampleAt() - pcm->startedAt()) / 1e9);
        median.add(double(pcm->firstSampleAt() - pcm->startedAt()) / 1e6);
        if (monitor.hears() && runEventsUntil([&monitor] { return monitor.heardAt() >= 0; }))
            heard.add(
                double(monitor.heardAt() - pcm->startedAt() - firstSoundIn(pcm->speech().pcm)) /
                1e6);
        audible = pcm->reachesSound();
        const qint64 heardEnd = pcm->firstSampleAt() + pcm->speech().durationMs() * 1'000'000;
        qint64 doneAt = -1;
        QObject::connect(pcm, &SpeechPlayback::finished, [&doneAt] { doneAt = steadyNs(); });
        waitFor(spoken);
        if (doneAt < 0)
            return state.SkipWithError("the Speak did not end");
        end.add(double(doneAt - heardEnd) / 1e6);
    }
    median.report(state, "median_ms");
    heard.report(state, "heard_median_ms");
    end.report(state, "end_median_ms");
    const char* const ways[] = {"as the DJ talks", "queued behind Wave", "alone"};
    state.SetLabel(std::string(ways[state.range(0)]) + ", flite/rms, " +
                   (audible ? "sound server" : "silent sink"));
}
BENCHMARK(stageSpeakToFirstSample)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

struct Wakeups
{
    qint64 switches = 0; // context switches of every thread
    qint64 runNs = 0;    // time on the CPU of every thread
};

Wakeups wakeupsSoFar()
{
    Wakeups total;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches") ||
                    line.startsWith("nonvoluntary_ctxt_switches"))
                    total.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total.runNs += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// An idle process with Peedy hidden: range 0 without a stream to the sound server, 1 with
// Peedy's stream open and corked after it has spoken. Wall time is the time measured over.
void idleCharacterStream(benchmark::State& state)
{
    TempFolder folder;
    const WindowsTree windows(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows"));
    AgentTrace trace(folder.filePath(QStringLiteral("trace.txt")));
    SpeechEngine engine;
    StageAgent agent(windows, trace, engine, folder.filePath(QStringLiteral("stage.ini")));
    if (state.range(0) == 1) {
        agent.load(QStringLiteral("PEEDY"), QStringLiteral("Peedy.acs"));
        const AgentRequestPtr spoken = agent.item(QStringLiteral("PEEDY")).speak(Short);
        const qint64 deadline = steadyNs() + 10'000'000'000;
        while (spoken->status() != 0 && steadyNs() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();
    double switches = 0;
    double cpuShare = 0;
    for (auto _ : state) {
        const Wakeups before = wakeupsSoFar();
        const qint64 start = steadyNs();
        QEventLoop idle;
        QTimer::singleShot(10'000, &idle, &QEventLoop::quit);
        idle.exec();
        const Wakeups after = wakeupsSoFar();
        const double seconds = double(steadyNs() - start) / 1e9;
        switches += double(after.switches - before.switches) / seconds;
        cpuShare += double(after.runNs - before.runNs) / 1e9 / seconds * 100;
    }
    state.counters["switches_per_s"] =
        benchmark::Counter(switches, benchmark::Counter::kAvgIterations);
    state.counters["cpu_percent"] =
        benchmark::Counter(cpuShare, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 1 ? "Peedy's stream corked" : "no stream");
}
BENCHMARK(idleCharacterStream)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

void synthesiseSentence(benchmark::State& state)
{
    const VoiceSettings voice = voiceFor(state);
    qint64 samples = 0;
    for (auto _ : state) {
        const SynthesisedSpeech speech = SpeechSynthesiser::synthesise(Sentence, voice);
        samples += speech.sampleCount();
        benchmark::DoNotOptimize(speech.pcm.constData());
    }
    // how many times faster than real time
    state.counters["realtime"] = benchmark::Counter(double(samples) / SynthesisedSpeech::sampleRate,
                                                    benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) == 1 ? "flite/rms" : "espeak-ng");
}
BENCHMARK(synthesiseSentence)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Runs this program again inside a private sound server; -1 when there is none to be had.
int runInPrivateSoundServer(int argc, char** argv)
{
    if (!PrivateSoundServer::missingPrograms().isEmpty())
        return -1;
    PrivateSoundServer server;
    QString why;
    if (!server.start(&why)) {
        std::printf("No private sound server: %s\n", qPrintable(why.section(u'\n', 0, 0)));
        return -1;
    }
    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("MIXTALK_BENCH_SOUND"), QStringLiteral("private"));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QProcess self;
    self.setProcessEnvironment(environment);
    self.setProcessChannelMode(QProcess::ForwardedChannels);
    self.start(QCoreApplication::applicationFilePath(), arguments);
    self.waitForFinished(-1);
    return self.exitCode();
}

} // namespace

int main(int argc, char** argv)
{
    // the stage's windows need a GUI application; no display is needed
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool silent = qEnvironmentVariable("MIXTALK_AUDIO") == u"null";
    if (!silent && qEnvironmentVariableIsEmpty("MIXTALK_BENCH_SOUND")) {
        const int status = runInPrivateSoundServer(argc, argv);
        if (status >= 0)
            return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
