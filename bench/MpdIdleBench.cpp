// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The MPD bridge while MPD has nothing new to say, for five seconds of the event loop, against a
// scripted MPD on loopback: 0 an MPD whose idle waits (as MPD's does), 1 an MPD whose idle
// answers at once, every time, which no well-behaved MPD does but a broken or hostile one can.
// Counters: the CPU of the bridge's thread and of the whole process (the scripted MPD's thread
// included) in milliseconds per five seconds, and the status requests the bridge made a second.
#include "platform/players/mpd/MpdPlayer.h"
#include "support/ScriptedMpdServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int RunMs = 5000;

qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

qint64 processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

ScriptedMpdServer::Script playingScript(bool idleAtOnce)
{
    ScriptedMpdServer::Script script;
    script.endless = true;
    script.answers["status"] = {"volume: 50\nrepeat: 0\nrandom: 0\nsingle: 0\nconsume: 0\n"
                                "playlistlength: 5\nstate: play\nsong: 1\nsongid: 2\n"
                                "elapsed: 12.500\n"};
    script.answers["plchanges"] = {"file: music/b.ogg\nArtist: Mr. Blue\nTitle: Rain Again\n"
                                   "Pos: 1\nId: 2\n"};
    script.answers["idle"] = {idleAtOnce ? "changed: player\n" : ""};
    return script;
}

void BM_MpdWhileNothingChanges(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "MpdIdleBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QTemporaryDir settings;
    qputenv("MIXTALK_REGISTRY", settings.path().toUtf8());

    for (auto _ : state) {
        ScriptedMpdServer server(playingScript(state.range(0) == 1));
        MpdAddress address;
        address.host = QStringLiteral("127.0.0.1");
        address.port = server.port();
        MpdPlayer player(address);
        // connected and told what plays: from here on nothing changes
        QElapsedTimer waited;
        waited.start();
        while (player.entry().position != 1 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (!player.isReachable())
            return state.SkipWithError(qPrintable(player.unreachableReason()));
        const int statusBefore = server.answered("status");
        const qint64 threadBefore = threadCpuMs();
        const qint64 processBefore = processCpuMs();
        QEventLoop loop;
        QTimer::singleShot(RunMs, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["bridge_cpu_ms_per_5s"] = double(threadCpuMs() - threadBefore);
        state.counters["process_cpu_ms_per_5s"] = double(processCpuMs() - processBefore);
        state.counters["status_per_s"] =
            double(server.answered("status") - statusBefore) * 1000 / RunMs;
    }
}
BENCHMARK(BM_MpdWhileNothingChanges)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
