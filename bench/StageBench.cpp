// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a character file (its manifest, its art and the check of every frame), and drawing
// one frame of it at the size the stage shows by default.
#include "platform/stage/CharacterFile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString Peedy = QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows/MSAgent/Chars/Peedy.acs");

void BM_LoadCharacter(benchmark::State& state)
{
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(CharacterFile::load(Peedy));
        } catch (const std::exception& error) {
            return state.SkipWithError(error.what());
        }
    }
    state.SetLabel("Peedy.acs");
}
BENCHMARK(BM_LoadCharacter)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

void BM_RenderRestFrame(benchmark::State& state)
{
    std::shared_ptr<const CharacterFile> character;
    try {
        character = CharacterFile::load(Peedy);
    } catch (const std::exception& error) {
        return state.SkipWithError(error.what());
    }
    const CharacterAnimation* rest = character->manifest().animation(character->manifest().rest);
    if (!rest || rest->frames.isEmpty())
        return state.SkipWithError("no rest pose");
    const QSize size(int(state.range(0)), int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(character->render(rest->frames.first().elements, size));
    state.SetLabel("Peedy's rest pose");
}
BENCHMARK(BM_RenderRestFrame)->Arg(192)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // the art is drawn with Qt's painter, which needs a GUI application; no display is needed
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // the first load also pays for what Qt sets up once, as the program's start does
    QElapsedTimer clock;
    clock.start();
    try {
        CharacterFile::load(Peedy);
        std::printf("First load of Peedy.acs in this process: %.2f ms\n",
                    clock.nsecsElapsed() / 1e6);
    } catch (const std::exception& error) {
        std::printf("Peedy.acs does not load: %s\n", error.what());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
