// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// One watcher tick while a song plays and nothing has changed: the tick alone over a scripted
// player, and the tick with a real MpdPlayer over a private MPD that plays, whose window
// answers from what MPD last reported. CPU time is this thread's.
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "player/WinampLink.h"
#include "support/DjFixture.h"
#include "support/PrivateMpd.h"
#include "support/ScriptedPlayer.h"
#include "watch/Watcher.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Ticks until the watcher has taken the song in, then measures ticks that find it unchanged.
void tickWhilePlaying(benchmark::State& state, DjFixture& dj)
{
    Watcher watcher(dj.shared, dj.shared, TransitionOf(dj.shared), dj.services);
    watcher.Timer1.start();
    watcher.Timer1_Timer();
    if (dj.shared.WinampReply != WinampLink::Playing || dj.shared.Song.LastCaption.isEmpty())
        return state.SkipWithError("the player is not playing a song");
    for (auto _ : state)
        watcher.Timer1_Timer();
    if (dj.shared.WinampReply != WinampLink::Playing)
        state.SkipWithError("the player stopped playing during the measurement");
    watcher.Timer1.stop();
}

void BM_WatcherTickScriptedPlayer(benchmark::State& state)
{
    DjFixture dj;
    ScriptedPlayer player;
    player.setStatus(WinampLink::Playing);
    player.setCaption(QStringLiteral("1. Mr. Blue - Rain Again - Winamp"));
    dj.players.add(player);
    tickWhilePlaying(state, dj);
    state.SetLabel("scripted player: the tick alone");
}
BENCHMARK(BM_WatcherTickScriptedPlayer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

void BM_WatcherTickMpdPlaying(benchmark::State& state)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        return state.SkipWithError(why.toUtf8().constData());
    static PrivateMpd mpd;
    static bool started = false;
    if (!started) {
        if (!mpd.start())
            return state.SkipWithError(mpd.error().toUtf8().constData());
        started = true;
    }
    // the first song plays on and on, so "playing" lasts as long as the measurement
    mpd.command("repeat 1");
    mpd.command("single 1");
    mpd.command("play 0");

    DjFixture dj;
    // off: stop-after-track would end the song after its two seconds
    dj.shared.DjActive = false;
    MpdAddress address;
    address.host = mpd.host();
    address.port = mpd.port();
    MpdPlayer bridge(address);
    PlayerWindowAdapter window(dj.players, bridge);
    for (int i = 0; i < 200 && bridge.status() != PlayerStatus::Playing; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (!bridge.isReachable())
        return state.SkipWithError(bridge.unreachableReason().toUtf8().constData());
    tickWhilePlaying(state, dj);
    // the idle notices of the song's repeats, so they do not pile up
    QCoreApplication::processEvents();
    state.SetLabel("MPD playing: tick answered from the last report");
}
BENCHMARK(BM_WatcherTickMpdPlaying)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // the timers and the bridge's socket notifier need an event dispatcher
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
