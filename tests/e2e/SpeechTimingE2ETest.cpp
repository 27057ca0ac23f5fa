// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/SpeechEngine.h"
#include "support/MissingPiece.h"
#include "support/PrivateSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The speaking half runs in a process of its own, started by the tests below inside the
// private sound server's environment, because the sound library connects once per process;
// it is disabled so that it never runs alone.
namespace {

const char* const ChildVariable = "MIXTALK_SPEECH_TIMING_CHILD";
// empty: espeak-ng; else the Flite voice that speaks
const char* const FliteVoiceVariable = "MIXTALK_SPEECH_TIMING_FLITE";
const char* const Clip = "This song is 'Rain Again' by Mr. Blue, the third song of the evening.";

} // namespace

TEST(SpeechTimingSpeaker, DISABLED_SpeaksOnce)
{
    if (qgetenv(ChildVariable) != "1")
        GTEST_SKIP() << "runs only inside the SpeechTiming tests";
    int argc = 1;
    char name[] = "e2e_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SpeechEngine engine;

    QElapsedTimer clock;
    clock.start();
    VoiceSettings voice;
    if (const QString flite = qEnvironmentVariable(FliteVoiceVariable); !flite.isEmpty()) {
        voice.engine = VoiceEngine::Flite;
        voice.fliteVoice = flite;
    }
    auto playback = engine.speak(QString::fromUtf8(Clip), voice);
    const auto& speech = static_cast<PcmPlayback&>(*playback).speech();
    std::printf("speech-started\n");
    std::fflush(stdout);
    qint64 took = -1;
    int words = 0;
    int finishes = 0;
    QObject::connect(playback.get(), &SpeechPlayback::wordStarted, [&words] { ++words; });
    QEventLoop loop;
    QObject::connect(playback.get(), &SpeechPlayback::finished, &loop, [&] {
        took = clock.elapsed();
        ++finishes;
        QTimer::singleShot(500, &loop, &QEventLoop::quit); // a second end would come here
    });
    QTimer::singleShot(int(speech.durationMs()) + 20000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("speech-timing audible=%d length=%lld took=%lld words=%d of %d finishes=%d "
                "voice=%s\n",
                static_cast<PcmPlayback&>(*playback).reachesSound() ? 1 : 0,
                static_cast<long long>(speech.durationMs()), static_cast<long long>(took), words,
                int(speech.words.size()), finishes, qPrintable(speech.voiceName));
    std::fflush(stdout);
}

namespace {

struct SpeakerReport
{
    bool audible = false;
    qint64 length = 0;
    qint64 took = -1;
    int words = 0;
    int spokenWords = 0;
    int finishes = 0;
    QString voice;
};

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

    // speaks the clip in a process of its own; midway is called once the speech has started
    SpeakerReport speak(const std::function<void()>& midway = {}, const QString& fliteVoice = {})
    {
        QProcess speaker;
        QProcessEnvironment environment = server.environment();
        environment.insert(QString::fromUtf8(ChildVariable), QStringLiteral("1"));
        environment.insert(QString::fromUtf8(FliteVoiceVariable), fliteVoice);
        speaker.setProcessEnvironment(environment);
        speaker.setProcessChannelMode(QProcess::MergedChannels);
        speaker.start(
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=SpeechTimingSpeaker.DISABLED_SpeaksOnce")});
        QByteArray output;
        if (midway) {
            while (!output.contains("speech-started") && speaker.waitForReadyRead(20000))
                output += speaker.readAll();
            midway();
        }
        EXPECT_TRUE(speaker.waitForFinished(60000));
        output += speaker.readAll();
        EXPECT_EQ(speaker.exitCode(), 0) << output.constData();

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

    PrivateSoundServer server;
};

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

} // namespace
