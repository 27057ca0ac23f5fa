// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// How late a wait ends past its length: the program's Delay, and beside it a nested event
// loop ended by a precise Qt timer. The lengths have a fraction of a millisecond, as the rest
// of the settle wait after a song's end has. Lateness is in microseconds, median and worst.
#include "common/Delay.h"
#include "common/QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "DelayBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

constexpr double LengthsMs[] = {12.3, 7.8, 3.5, 9.95};

void measureLateness(benchmark::State& state, const std::function<void(double)>& wait)
{
    application();
    std::vector<double> lateUs;
    std::size_t next = 0;
    for (auto _ : state) {
        const double lengthMs = LengthsMs[next++ % std::size(LengthsMs)];
        const auto start = std::chrono::steady_clock::now();
        wait(lengthMs);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        lateUs.push_back(took.count() - lengthMs * 1000);
    }
    std::sort(lateUs.begin(), lateUs.end());
    state.counters["late_us_median"] = lateUs[lateUs.size() / 2];
    state.counters["late_us_worst"] = lateUs.back();
}

void BM_Delay(benchmark::State& state)
{
    QtEventPump events;
    measureLateness(state, [&events](double ms) { Delay(events, ms / 1000); });
}
BENCHMARK(BM_Delay)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_PreciseQtTimer(benchmark::State& state)
{
    measureLateness(state, [](double ms) {
        QEventLoop loop;
        QTimer::singleShot(int(std::ceil(ms)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    });
}
BENCHMARK(BM_PreciseQtTimer)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
