// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The comments and triggers loaders on full files, and Sift, including a VIP name that holds
// its own variable (an endless expansion that must end at once, not after ten seconds).
#include "common/Desktop.h"
#include "common/QtEventPump.h"
#include "common/Services.h"
#include "common/StandardRandom.h"
#include "common/SystemClock.h"
#include "common/WaveVolume.h"
#include "common/WindowsFiles.h"
#include "dj/Module1.h"
#include "library/CommentsLoader.h"
#include "library/TriggersLoader.h"
#include "player/PlayerProgram.h"
#include "settings/SettingsStore.h"
#include "support/PanelState.h"
#include "talk/Sift.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Answers no query with a value and drops every write, so the settings store built on it in Bench
// finds nothing stored.
class NoRegistry : public Registry
{
public:
    std::optional<RegistryValue> queryValue(RootKey, const QString&, const QString&) const override
    {
        return std::nullopt;
    }
    void setValue(RootKey, const QString&, const QString&, const RegistryValue&) override {}
};

// Finds no window (handle 0), answers every message with 0 and gives empty window text.
class NoPlayers : public PlayerWindows
{
public:
    WindowHandle findWindow(const QString&) const override { return 0; }
    qint32 sendMessage(WindowHandle, quint32, quint32, qint32) override { return 0; }
    QString windowText(WindowHandle, int) const override { return {}; }
};

// Reports no Windows folder, no existing file, empty resolutions and empty listings.
class NoWindowsFiles : public WindowsFiles
{
public:
    QString windowsDirectory() const override { return {}; }
    bool fileExists(const QString&) const override { return false; }
    QString resolve(const QString&) const override { return {}; }
    QStringList list(const QString&, const QString&) const override { return {}; }
};

// A fixed 1024 by 768 work area and no tray. Every action does nothing, and starting a program or
// opening a URL reports failure.
class StillDesktop : public Desktop
{
public:
    QRect workArea() const override { return {0, 0, 1024, 768}; }
    bool hasTray() const override { return false; }
    QPoint cursorPosition() const override { return {}; }
    void setCursorPosition(QPoint) override {}
    void setWaitCursor(bool) override {}
    void showCursor(bool) override {}
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openUrl(const QUrl&) override { return false; }
};

class NoVolume : public WaveVolume
{
public:
    std::optional<quint32> volume() const override { return std::nullopt; }
    void setVolume(quint32) override {}
};

// Keeps only the animation names it was given; every request returns an empty pointer and its size
// stays 128 by 128.
class StillCharacter : public AgentCharacter
{
public:
    explicit StillCharacter(QStringList animations) : m_animations(std::move(animations)) {}
    AgentRequestPtr show(bool) override { return {}; }
    AgentRequestPtr hide(bool) override { return {}; }
    AgentRequestPtr speak(const QString&) override { return {}; }
    AgentRequestPtr play(const QString&) override { return {}; }
    void stop() override {}
    qint16 left() const override { return 0; }
    qint16 top() const override { return 0; }
    void setLeft(qint16) override {}
    void setTop(qint16) override {}
    qint16 width() const override { return 128; }
    qint16 height() const override { return 128; }
    void setWidth(qint16) override {}
    void setHeight(qint16) override {}
    void setLanguageId(quint32) override {}
    QStringList animationNames() const override { return m_animations; }

private:
    QStringList m_animations;
};

class NoAgent : public AgentService
{
public:
    void connect() override {}
    void load(const QString&, const QString&) override {}
    // Aborts, so any path that asks this agent for a character ends the benchmark process at once.
    AgentCharacter& item(const QString&) override { std::abort(); }
    void unload(const QString&) override {}
    void showPropertySheet() override {}
};

// The DJ's state over stand-ins that do nothing, with the real clock.
struct Bench
{
    // Fills the character with animation names and the temporary folder with a comments file and a
    // triggers file. Each benchmark builds its own Bench, so files are written once per benchmark
    // and not once per iteration.
    Bench()
    {
        QStringList animations;
        // Gives the character the names Animation1 to Animation100.
        for (int i = 1; i <= 100; ++i)
            animations.append(QStringLiteral("Animation%1").arg(i));
        character = std::make_unique<StillCharacter>(animations);
        // The shared state only points at the character; the unique_ptr member owns it, and the
        // character lives as long as the Bench.
        shared.Character = character.get();
        // The comments and triggers files are written into this temporary folder, so they are
        // removed with it.
        shared.ProgramFolder = folder.path();
        shared.Song.CurrentArtist = QStringLiteral("Mr. Blue");
        shared.Song.CurrentTitle = QStringLiteral("'Rain Again'");
        shared.Song.PreviousArtist = QStringLiteral("Nordlys");
        shared.Song.PreviousTitle = QStringLiteral("'Harbour Lights'");

        // Five header lines, then 500 comment lines. Each comment names animation (i*37)%100+1.
        // Because 37 and 100 share no factor, every 100 consecutive lines name each of the 100
        // numbers once: i=1 gives 38, i=2 gives 75, i=3 gives 12. Over 500 lines, each number
        // appears five times.
        QByteArray comments =
            "Bench comments by Quennick for Corvid Softworks\r\n2\r\n3\r\n4\r\n5\r\n";
        for (int i = 1; i <= 500; ++i)
            comments += QStringLiteral("\"animation%1\" \"Comment %2: #Title by #Artist, for "
                                       "#VIP on #Station at #Time.\"\r\n")
                            .arg((i * 37) % 100 + 1)
                            .arg(i)
                            .toUtf8();
        write(QStringLiteral("comments.txt"), comments);
        // Five header lines, then 100 triggers. Line i pairs word i with Animation i.
        QByteArray triggers =
            "Bench triggers by Quennick for Corvid Softworks\r\n2\r\n3\r\n4\r\n5\r\n";
        for (int i = 1; i <= 100; ++i)
            triggers += QStringLiteral("\"word%1\" \"Animation%1\" \"Trigger %1 for #Title.\"\r\n")
                            .arg(i)
                            .toUtf8();
        write(QStringLiteral("triggers.txt"), triggers);
    }
    // Aborts on a failed open or a short write, so no benchmark runs against a partial file.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }

    // Members are built in the order they are declared. Registry is declared before store, and
    // every member that services refers to is declared before services, so each reference is bound
    // to a member that already exists.
    QTemporaryDir folder;
    NoRegistry registry;
    SettingsStore store{registry};
    PanelState panel;
    NoAgent agent;
    NoPlayers players;
    NoWindowsFiles windows;
    StillDesktop desktop;
    SystemClock clock;
    StandardRandom random;
    QtEventPump events;
    NoVolume volume;
    Services services{store,
                      panel,
                      agent,
                      players,
                      windows,
                      desktop,
                      clock,
                      random,
                      events,
                      volume,
                      RegisteredPlayerProgram()};
    std::unique_ptr<StillCharacter> character;
    Module1 shared;
};

// Loads again into the same state on every iteration. After each load it checks for a count of 500
// and the loaded flag, so a run that loaded nothing is reported as an error rather than as a fast
// time.
void LoadComments500Against100Animations(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        LoadComments(bench.shared, bench.shared, bench.shared.Settings, bench.services);
        if (bench.shared.Comments.CommentCount != 500 || !bench.shared.Comments.CommentsLoaded)
            state.SkipWithError("the comments did not load");
    }
}
BENCHMARK(LoadComments500Against100Animations)->Unit(benchmark::kMicrosecond);

// Reloads the 100 triggers on every iteration and checks the count after each load.
void LoadTriggers100(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        LoadTriggers(bench.shared, bench.services);
        if (bench.shared.Triggers.TriggerCount != 100)
            state.SkipWithError("the triggers did not load");
    }
}
BENCHMARK(LoadTriggers100)->Unit(benchmark::kMicrosecond);

// The VIP name contains #VIP itself. Each iteration must still return and leave SpokenAnimation at
// RestPose, or the benchmark is skipped.
void SiftSelfContainingVip(benchmark::State& state)
{
    Bench bench;
    bench.shared.Settings.VipName = QStringLiteral("The one and only #VIP");
    for (auto _ : state) {
        // The text is built anew in each iteration, so any change Sift makes to it cannot carry
        // into the next call.
        QString text = QStringLiteral("Hello #VIP, here is #Title by #Artist.");
        // DoNotOptimize keeps the unused result, so the compiler cannot drop the call.
        benchmark::DoNotOptimize(Sift(bench.shared, bench.shared.Settings, bench.services, text));
        if (bench.shared.SpokenAnimation != u"RestPose")
            state.SkipWithError("no fallback");
    }
}
BENCHMARK(SiftSelfContainingVip)->Unit(benchmark::kMicrosecond);

// Every variable appears once, with the VIP name left as the empty registry gives it.
void SiftEveryVariable(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        QString text = QStringLiteral("After #PrevTitle by #PrevArtist: #Title by #Artist, for "
                                      "#VIP on #Station with #DJname at #Time.");
        benchmark::DoNotOptimize(Sift(bench.shared, bench.shared.Settings, bench.services, text));
    }
}
BENCHMARK(SiftEveryVariable)->Unit(benchmark::kMicrosecond);

} // namespace
