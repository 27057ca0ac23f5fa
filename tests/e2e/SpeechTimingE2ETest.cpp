// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechStream.h"
#include "support/MissingPiece.h"
#include "support/PrivateSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The speaking half runs in a process of its own, started by the tests below inside the
// private sound server's environment, because the sound library connects once per process;
// it is disabled so that it never runs alone.
namespace {

// Only the value "1" lets the two speaker tests run, and runSpeaker sets exactly that. A plain run
// with disabled tests turned on therefore skips them rather than speaking outside the private
// server.
const char* const ChildVariable = "MIXTALK_SPEECH_TIMING_CHILD";
// empty: espeak-ng; else the Flite voice that speaks
const char* const FliteVoiceVariable = "MIXTALK_SPEECH_TIMING_FLITE";
// Every speaking run says this clip. The timing tests expect its speech to last over 3000 ms, and
// the Flite test expects at least 13 words from it.
const char* const Clip = "This song is 'Rain Again' by Mr. Blue, the third song of the evening.";

// Tones played one after the other through one stream: some while the one before is still
// heard, some once the stream has been corked.
struct Tone
{
    // Milliseconds of event processing before the tone is handed to the stream. The recording test
    // treats pauses of 400 ms or more as ones after which the stream has corked.
    int pauseBeforeMs;
    int lengthMs;
};
// Tone lengths add up to 500+300+50+700+120+400 = 2070 ms. Three pauses (600, 400 and 1000) reach
// 400 ms, so the recording test expects at least three separate loud stretches.
constexpr Tone Tones[] = {{600, 500}, {0, 300}, {20, 50}, {50, 700}, {400, 120}, {1000, 400}};
// Peak of each tone's sine. The recording test counts a 10 ms window as loud when its peak exceeds
// a quarter of this, i.e. 2000.
constexpr int ToneAmplitude = 8000;

// Builds ms milliseconds of mono 16-bit PCM at the speech sample rate, two bytes per sample. The
// sine advances 0.06 radians per sample, so one period is about 105 samples.
QByteArray toneOf(int ms)
{
    // The cast to qsizetype happens before multiplying by the rate and dividing by 1000. The
    // product is therefore not formed in int, and whole milliseconds keep their samples; for
    // example, 500 ms at a rate of 16000 gives 8000 samples, or 16000 bytes.
    QByteArray pcm(qsizetype(ms) * SynthesisedSpeech::sampleRate / 1000 * 2, '\0');
    // The samples are written in place through the array's own buffer.
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        samples[i] = qint16(ToneAmplitude * std::sin(double(i) * 0.06));
    return pcm;
}

// the application of a speaking process
struct SpeakerApplication
{
    int argc = 1;
    char name[10] = "e2e_tests";
    char* argv[2] = {name, nullptr};
    // Declared after argc and argv so those are initialised first. QCoreApplication holds on to
    // argc and argv, which is why they live in the same object and outlive nothing shorter than
    // it.
    QCoreApplication application{argc, argv};
};

// Waits by running a nested event loop instead of sleeping, so the stream's signals and timers
// keep being delivered during the pause. With 0, the loop quits on its first pass.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Child test that speaks the clip once, counts wordStarted and finished signals, and prints the
// one summary line that speak() parses. Its "speech-started" line is what lets the parent run its
// midway action.
TEST(SpeechTimingSpeaker, DISABLED_SpeaksOnce)
{
    if (qgetenv(ChildVariable) != "1")
        GTEST_SKIP() << "runs only inside the SpeechTiming tests";
    SpeakerApplication app;
    SpeechEngine engine;

    QElapsedTimer clock;
    // The clock starts before speak(), so took includes any time speak() spends before playback
    // begins.
    clock.start();
    VoiceSettings voice;
    if (const QString flite = qEnvironmentVariable(FliteVoiceVariable); !flite.isEmpty()) {
        voice.engine = VoiceEngine::Flite;
        voice.fliteVoice = flite;
    }
    // Without a Flite voice in the environment, the default VoiceSettings are used.
    auto playback = engine.speak(QString::fromUtf8(Clip), voice);
    // The duration and word list are read from the PcmPlayback behind the returned playback.
    const auto& speech = static_cast<PcmPlayback&>(*playback).speech();
    // Flushed at once so the parent, reading merged output, sees the marker while the speech is
    // still going.
    std::printf("speech-started\n");
    std::fflush(stdout);
    // Stays -1 if finished never arrives; the parent's pattern accepts a negative value for this
    // case.
    qint64 took = -1;
    int words = 0;
    int finishes = 0;
    QObject::connect(playback.get(), &SpeechPlayback::wordStarted, [&words] { ++words; });
    QEventLoop loop;
    // Each finished records the elapsed time and keeps the loop alive another 500 ms. A second
    // finished is then counted, and its time overwrites took.
    QObject::connect(playback.get(), &SpeechPlayback::finished, &loop, [&] {
        took = clock.elapsed();
        ++finishes;
        QTimer::singleShot(500, &loop, &QEventLoop::quit); // a second end would come here
    });
    // Fallback deadline of the speech length plus 20 s. A playback that never finishes still ends
    // the loop, and then reports finishes=0.
    QTimer::singleShot(int(speech.durationMs()) + 20000, &loop, &QEventLoop::quit);
    loop.exec();
    // Field order and spelling must match the pattern in speak(): words counted "of" the speech's
    // own word count, and a voice name without whitespace for the final \S+.
    std::printf("speech-timing audible=%d length=%lld took=%lld words=%d of %d finishes=%d "
                "voice=%s\n",
                static_cast<PcmPlayback&>(*playback).reachesSound() ? 1 : 0,
                static_cast<long long>(speech.durationMs()), static_cast<long long>(took), words,
                int(speech.words.size()), finishes, qPrintable(speech.voiceName));
    std::fflush(stdout);
}

// Child test that plays each Tones entry through one shared stream, after that tone's pause. For
// each tone it prints whether it reached the sound server and whether the stream was still open.
TEST(SpeechTimingSpeaker, DISABLED_PlaysTonesThroughOneStream)
{
    if (qgetenv(ChildVariable) != "1")
        GTEST_SKIP() << "runs only inside the SpeechTiming tests";
    SpeakerApplication app;
    SpeechEngine engine;
    // Opened once and handed to every tone, so later tones reuse the stream whether it is still
    // playing or corked.
    const std::shared_ptr<SpeechStream> stream = engine.openStream();
    for (const Tone& tone : Tones) {
        runEventsFor(tone.pauseBeforeMs);
        // An empty script with default voice settings, completed with tone PCM instead of
        // synthesised speech.
        auto speech = std::make_shared<PreparedSpeech>(SpeechScript(), VoiceSettings());
        SynthesisedSpeech sound;
        sound.pcm = toneOf(tone.lengthMs);
        speech->complete(sound);
        auto playback = engine.speak(speech, stream);
        QEventLoop loop;
        QObject::connect(playback.get(), &SpeechPlayback::finished, &loop, &QEventLoop::quit);
        // Each wait ends on finished, or after the tone's length plus 5 s.
        QTimer::singleShot(tone.lengthMs + 5000, &loop, &QEventLoop::quit);
        loop.exec();
        // The parent counts lines reading "audible=1 open=1" and expects one per tone, six in all.
        std::printf("tone-played audible=%d open=%d\n",
                    static_cast<PcmPlayback&>(*playback).reachesSound() ? 1 : 0,
                    stream->isOpen() ? 1 : 0);
    }
    runEventsFor(1000); // the last one is heard to its end
    std::fflush(stdout);
}

namespace {

// Filled from the child's summary line. If that line is missing, took stays -1 and the other
// fields keep their zero or empty defaults.
struct SpeakerReport
{
    bool audible = false;
    qint64 length = 0;
    qint64 took = -1;
    int words = 0;
    // The number after "of": how many words the speech itself lists, compared against words
    // counted from signals.
    int spokenWords = 0;
    int finishes = 0;
    QString voice;
};

// Each test gets its own private sound server, started in SetUp and stopped with the fixture. The
// tests skip when the server's programs are missing or it cannot start.
class SpeechTiming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList missing = PrivateSoundServer::missingPrograms();
        if (!missing.isEmpty())
            SKIP_FOR_MISSING_PIECE("the audio timing test needs " +
                                   missing.join(u", ").toStdString() +
                                   " (scripts/install-deps installs them)");
        QString why;
        if (!server.start(&why))
            GTEST_SKIP() << "no private sound server could be started here: " << qPrintable(why);
    }

    // runs one of the SpeechTimingSpeaker tests in a process of its own and returns what it
    // printed; midway is called once it prints "speech-started"
    QByteArray runSpeaker(const QString& test, const std::function<void()>& midway = {},
                          const QString& fliteVoice = {})
    {
        QProcess speaker;
        // The child inherits the private server's environment, so its sound library connects there
        // and not to any desktop server.
        QProcessEnvironment environment = server.environment();
        environment.insert(QString::fromUtf8(ChildVariable), QStringLiteral("1"));
        // Always inserted; an empty value makes the child keep the default voice.
        environment.insert(QString::fromUtf8(FliteVoiceVariable), fliteVoice);
        speaker.setProcessEnvironment(environment);
        // Merged channels let the test framework's output and the printed lines arrive through one
        // readAll.
        speaker.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test binary again, found through the Linux /proc/self/exe link. Disabled
        // tests are allowed, and the filter is narrowed to the one named speaker test.
        speaker.start(
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=SpeechTimingSpeaker.") + test});
        QByteArray output;
        if (midway) {
            // Reads until the marker appears or 20 s pass without new output. midway runs in
            // either case.
            while (!output.contains("speech-started") && speaker.waitForReadyRead(20000))
                output += speaker.readAll();
            midway();
        }
        // A child running longer than 60 s fails here. Its output so far is still returned and
        // parsed.
        EXPECT_TRUE(speaker.waitForFinished(60000));
        output += speaker.readAll();
        EXPECT_EQ(speaker.exitCode(), 0) << output.constData();
        return output;
    }

    // speaks the clip in a process of its own; midway is called once the speech has started
    SpeakerReport speak(const std::function<void()>& midway = {}, const QString& fliteVoice = {})
    {
        const QByteArray output =
            runSpeaker(QStringLiteral("DISABLED_SpeaksOnce"), midway, fliteVoice);

        // Static, so the pattern is compiled once per process. It matches anywhere in the output,
        // past the test framework's own lines.
        static const QRegularExpression line(QStringLiteral(
            R"(speech-timing audible=(\d) length=(\d+) took=(-?\d+) words=(\d+) of (\d+) )"
            R"(finishes=(\d+) voice=(\S+))"));
        const auto match = line.match(QString::fromUtf8(output));
        SpeakerReport report;
        EXPECT_TRUE(match.hasMatch()) << output.constData();
        if (!match.hasMatch())
            return report;
        report.audible = match.captured(1) == u"1";
        report.length = match.captured(2).toLongLong();
        report.took = match.captured(3).toLongLong();
        report.words = match.captured(4).toInt();
        report.spokenWords = match.captured(5).toInt();
        report.finishes = match.captured(6).toInt();
        report.voice = match.captured(7);
        return report;
    }

    // Shared by runSpeaker, the recorder and the midway lambda, which stops one of its programs.
    PrivateSoundServer server;
};

// Worked tolerance: a 4000 ms speech passes when took lies between 3600 and 4400 ms.
TEST_F(SpeechTiming, ASpeakCompletesWithinATenthOfItsLength)
{
    const SpeakerReport report = speak();
    EXPECT_TRUE(report.audible) << "the speech did not reach the sound server";
    EXPECT_GT(report.length, 3000);
    EXPECT_EQ(report.finishes, 1);
    EXPECT_EQ(report.words, report.spokenWords);
    EXPECT_LE(std::abs(report.took - report.length), report.length / 10)
        << "took " << report.took << " ms for " << report.length << " ms of speech";
    std::printf("a speech of %lld ms completed in %lld ms\n", static_cast<long long>(report.length),
                static_cast<long long>(report.took));
}

TEST_F(SpeechTiming, AFliteVoiceTakesItsTimeAndRevealsEveryWord)
{
    // "slt" reaches the child through runSpeaker, which must report the voice as "flite/slt".
    const SpeakerReport report = speak({}, QStringLiteral("slt"));
    EXPECT_EQ(report.voice, QStringLiteral("flite/slt"));
    EXPECT_TRUE(report.audible) << "the speech did not reach the sound server";
    EXPECT_GT(report.length, 3000);
    EXPECT_EQ(report.finishes, 1);
    EXPECT_GE(report.spokenWords, 13) << "every word of the clip";
    EXPECT_EQ(report.words, report.spokenWords);
    EXPECT_LE(std::abs(report.took - report.length), report.length / 10)
        << "took " << report.took << " ms for " << report.length << " ms of speech";
}

TEST_F(SpeechTiming, ASoundServerLostMidwayLeavesTheSpeechItsTime)
{
    // Runs once the child prints its marker. One second into the speech it stops the server's
    // pulse program, so the child's stream loses its server while still speaking.
    const SpeakerReport report = speak([this] {
        QThread::msleep(1000);
        server.stopProgram(QStringLiteral("pipewire-pulse"));
    });
    EXPECT_TRUE(report.audible);
    EXPECT_EQ(report.finishes, 1);
    EXPECT_EQ(report.words, report.spokenWords);
    // the silent clock takes over at once, not after the wait for a silent server
    EXPECT_LE(std::abs(report.took - report.length), report.length / 10)
        << "took " << report.took << " ms for " << report.length << " ms of speech";
}

// What the sound server played, recorded from its dummy sink: each tone is heard whole, also
// the ones that start while the one before is still heard and the ones after the stream was
// corked.
TEST_F(SpeechTiming, TonesThroughOneStreamAreHeardWhole)
{
    // The recording tool is needed besides the server's own programs.
    if (QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty())
        SKIP_FOR_MISSING_PIECE("the recording needs parecord (pulseaudio-utils)");
    // The recording lives in a temporary folder removed with it when the test ends.
    QTemporaryDir folder;
    const QString recording = folder.filePath(QStringLiteral("heard.raw"));
    QProcess recorder;
    recorder.setProcessEnvironment(server.environment());
    // Records the dummy sink's monitor as raw mono s16le at the speech rate, so the file holds
    // what the server actually mixed. The short latency keeps the 10 ms windows meaningful.
    recorder.start(QStringLiteral("parecord"),
                   {QStringLiteral("--device=%1.monitor").arg(PrivateSoundServer::sinkName),
                    QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                    QStringLiteral("--rate=%1").arg(SynthesisedSpeech::sampleRate),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
                    recording});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    // Gives the recorder time to connect before the first tone plays.
    QThread::msleep(500);
    const QByteArray output = runSpeaker(QStringLiteral("DISABLED_PlaysTonesThroughOneStream"));
    // The recording ends only after the child has exited, so the last tone's tail is included.
    recorder.terminate();
    recorder.waitForFinished(5000);
    EXPECT_EQ(output.count("tone-played audible=1 open=1"), qsizetype(std::size(Tones)))
        << output.constData();

    // the stretches of 10 ms in which the tone sounds
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray heard = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(heard.constData());
    // Samples per 10 ms window: rate / 100.
    const qsizetype window = SynthesisedSpeech::sampleRate / 100;
    int soundingMs = 0;
    int stretches = 0;
    bool sounding = false;
    // Only whole windows are examined; a partial window at the end of the file is dropped.
    for (qsizetype start = 0; start + window <= heard.size() / 2; start += window) {
        int peak = 0;
        for (qsizetype i = start; i < start + window; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        const bool loud = peak > ToneAmplitude / 4;
        soundingMs += loud ? 10 : 0;
        // Counts rising edges only, meaning a loud window that follows a quiet one. Tones played
        // back to back merge into one stretch.
        stretches += loud && !sounding;
        sounding = loud;
    }
    int playedMs = 0;
    // One stretch for the start, plus one per pause of 400 ms or more: 1 + 3 = 4, so at least 3
    // stretches are required.
    int corked = 1;
    for (const Tone& tone : Tones) {
        playedMs += tone.lengthMs;
        corked += tone.pauseBeforeMs >= 400;
    }
    // The tolerance is 20 ms per tone, 120 ms in all, so 1950 to 2190 ms of loud windows pass for
    // the 2070 ms played.
    EXPECT_NEAR(soundingMs, playedMs, 20 * int(std::size(Tones)))
        << "heard " << soundingMs << " ms of " << playedMs << " ms of tones";
    EXPECT_GE(stretches, corked - 1);
}

} // namespace
