// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The player window over a private MPD on loopback: a bare status round trip beside the
// window's status query and caption read, which answer from what MPD last reported, and a
// silent next while stopped. Arguments: 0 stopped on a song, 1 playing.
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/players/mpd/MpdHandles.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "support/PrivateMpd.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr quint32 WM_COMMAND = 273, WM_USER = 1024, Next = 40048;

struct Setup
{
    Setup()
    {
        const QString why = PrivateMpd::unavailable();
        if (!why.isEmpty() || !mpd.start()) {
            error = (why.isEmpty() ? mpd.error() : why).toStdString();
            return;
        }
        address.host = mpd.host();
        address.port = mpd.port();
        // a song plays on and on, so "playing" lasts as long as a measurement
        mpd.command("repeat 1");
        mpd.command("single 1");
        bridge = std::make_unique<MpdPlayer>(address);
        adapter = std::make_unique<PlayerWindowAdapter>(table, *bridge);
        for (int i = 0; i < 200 && !bridge->isReachable(); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        window = table.findWindow(QStringLiteral("Winamp v1.x"));
        if (!window)
            error = bridge->unreachableReason().toStdString();
    }

    void enter(int playing)
    {
        // the window's idle connection answers MPD's changes only while events run; MPD drops
        // a client that stays silent for a minute
        QCoreApplication::processEvents();
        mpd.command(playing ? "play 0" : "command_list_begin\nplay 0\nstop\ncommand_list_end");
        const qint32 wanted = playing ? 1 : 0;
        for (int i = 0; i < 200 && table.sendMessage(window, WM_USER, 0, 104) != wanted; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    int argc = 1;
    char name[12] = "mpd_bench";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    PrivateMpd mpd;
    MpdAddress address;
    PlayerWindowTable table;
    std::unique_ptr<MpdPlayer> bridge;
    std::unique_ptr<PlayerWindowAdapter> adapter;
    WindowHandle window = 0;
    std::string error;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_MpdStatusRoundTrip(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.empty())
        return state.SkipWithError(s.error.c_str());
    s.enter(int(state.range(0)));
    MpdConnection connection(mpd_connection_new("127.0.0.1", s.mpd.port(), 1000));
    for (auto _ : state) {
        MpdStatus status(mpd_run_status(connection.get()));
        benchmark::DoNotOptimize(status.get());
    }
}
BENCHMARK(BM_MpdStatusRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WindowStatusQuery(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.empty())
        return state.SkipWithError(s.error.c_str());
    s.enter(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.table.sendMessage(s.window, WM_USER, 0, 104));
}
BENCHMARK(BM_WindowStatusQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WindowCaption(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.empty())
        return state.SkipWithError(s.error.c_str());
    s.enter(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.table.windowText(s.window, 255));
}
BENCHMARK(BM_WindowCaption)->Unit(benchmark::kMicrosecond);

void BM_WindowNextWhileStopped(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.empty())
        return state.SkipWithError(s.error.c_str());
    s.enter(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.table.sendMessage(s.window, WM_COMMAND, Next, 0));
    QCoreApplication::processEvents();
    if (!s.bridge->isReachable())
        state.SkipWithError(s.bridge->unreachableReason().toUtf8().constData());
}
BENCHMARK(BM_WindowNextWhileStopped)->Unit(benchmark::kMicrosecond);

} // namespace
