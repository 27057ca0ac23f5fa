// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/PlayerCommands.h"
#include "player/WinampLink.h"
#include "support/DjFixture.h"
#include "support/ScriptedPlayer.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The fixture's known player program; Open is expected to start it as a one-element command with
// no arguments.
const QString PlayerPath = QStringLiteral("/usr/bin/mpd");

// A desktop on which no program starts.
class RefusingDesktop : public FakeDesktop
{
public:
    // Records the request through the base class so tests can still see what was asked, then
    // reports that nothing started.
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        FakeDesktop::startProgram(program, arguments);
        return false;
    }
};

class PlayerCommandsTest : public ::testing::Test
{
protected:
    // timers need the event dispatcher of an application object
    static void SetUpTestSuite()
    {
        // An application is created only when none exists yet. TearDownTestSuite then resets only
        // the one made here; reset on an empty pointer does nothing.
        if (!QCoreApplication::instance())
            s_application = std::make_unique<QCoreApplication>(s_argc, s_argv);
    }
    static void TearDownTestSuite() { s_application.reset(); }

    // The popup caption gets a marker value so a test can tell whether a command changed it.
    PlayerCommandsTest()
    {
        f.shared.WinampPath = PlayerPath;
        f.panel.setText(Control::ActivatePopup, QStringLiteral("popup caption"));
        Timer1.setInterval(2000); // as the watcher leaves it while no player is found
    }

    // The status is set before registering, so the fake player list finds a player already in that
    // state.
    void addPlayer(qint32 status)
    {
        player.setStatus(status);
        f.players.add(player);
    }
    // Tips are appended in the order they are shown, so a test can check both their text and their
    // count.
    TrayTip tipRecorder()
    {
        return [this](const QString& tip) { tips.append(tip); };
    }
    QString caption(Control control) const { return f.panel.text(control); }
    QList<QStringList> started() const { return f.desktop.started; }

    DjFixture f;
    ScriptedPlayer player;
    QTimer Timer1;
    QStringList tips;

private:
    // Kept static because QCoreApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static inline int s_argc = 1;
    static inline char s_name[] = "unit_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    static inline std::unique_ptr<QCoreApplication> s_application;
};

struct ButtonCase
{
    const char* name;
    void (*press)(Module1&, Services&, QTimer&, const TrayTip&);
    QList<quint32> commands; // WM_COMMAND numbers the player receives
    // Untouched means the press leaves DjActive as it was; On and Off set it either way.
    enum { Untouched, On, Off } dj;
};

// Adapters give every click handler one signature for the table; pause and visual ignore the timer
// and the tip.
void play(Module1& s, Services& v, QTimer& t, const TrayTip& tip)
{
    Command2_Click(s, v, t, tip);
}
void pause(Module1& s, Services& v, QTimer&, const TrayTip&)
{
    Command5_Click(s, v);
}
void stop(Module1& s, Services& v, QTimer& t, const TrayTip& tip)
{
    Command3_Click(s, v, t, tip);
}
void next(Module1& s, Services& v, QTimer& t, const TrayTip& tip)
{
    Command4_Click(s, v, t, tip);
}
void visual(Module1& s, Services& v, QTimer&, const TrayTip&)
{
    Command8_Click(s, v);
}
void fade(Module1& s, Services& v, QTimer& t, const TrayTip& tip)
{
    Command6_Click(s, v, t, tip);
}

// Play sends nothing since the player is already Playing, and Next sends only CommandStop yet
// switches the DJ on.
const ButtonCase Buttons[] = {
    {"Play", play, {}, ButtonCase::On},
    {"Pause", pause, {WinampLink::CommandPause}, ButtonCase::Untouched},
    {"Stop", stop, {WinampLink::CommandStop}, ButtonCase::Off},
    {"Next", next, {WinampLink::CommandStop}, ButtonCase::On},
    {"Visual", visual, {WinampLink::CommandVisualisation}, ButtonCase::Untouched},
    {"Fade", fade, {WinampLink::CommandFadeStop}, ButtonCase::Off},
};

// Every button is pressed from both DJ states. Untouched buttons must leave the flag, timer,
// captions and tips exactly as set before.
TEST_F(PlayerCommandsTest, EachButtonSendsItsCommandAndSwitchesTheDjAndTheWatcher)
{
    addPlayer(WinampLink::Playing);
    for (const ButtonCase& button : Buttons) {
        // from either state of the DJ, so that an untouched one shows as untouched
        for (const bool activeBefore : {false, true}) {
            SCOPED_TRACE(std::string(button.name) + (activeBefore ? ", active" : ", inactive"));
            player.clear();
            tips.clear();
            f.shared.DjActive = activeBefore;
            if (activeBefore)
                Timer1.start();
            else
                Timer1.stop();
            f.panel.setText(Control::ActivateButton, QStringLiteral("before"));
            f.panel.setText(Control::ActivateMenu, QStringLiteral("before"));

            // A fresh recorder is passed on each press; tips was cleared just before.
            button.press(f.shared, f.services, Timer1, tipRecorder());

            EXPECT_EQ(player.commands(), button.commands);
            // For example, Pause from active stays active, while Fade from inactive ends inactive.
            const bool activeAfter =
                button.dj == ButtonCase::Untouched ? activeBefore : button.dj == ButtonCase::On;
            EXPECT_EQ(f.shared.DjActive, activeAfter);
            EXPECT_EQ(Timer1.isActive(), activeAfter);
            EXPECT_EQ(Timer1.interval(), 2000) << "the buttons leave the interval to the watcher";
            if (button.dj == ButtonCase::Untouched) {
                EXPECT_TRUE(tips.isEmpty());
                EXPECT_EQ(caption(Control::ActivateButton), QStringLiteral("before"));
                EXPECT_EQ(caption(Control::ActivateMenu), QStringLiteral("before"));
            } else {
                EXPECT_EQ(tips, QStringList{activeAfter ? QStringLiteral("Mixtalk Activated")
                                                        : QStringLiteral("Mixtalk Deactivated")});
                EXPECT_EQ(caption(Control::ActivateButton),
                          activeAfter ? QStringLiteral("De&activate Mixtalk")
                                      : QStringLiteral("&Activate Mixtalk"));
                EXPECT_EQ(caption(Control::ActivateMenu), activeAfter
                                                              ? QStringLiteral("De&activate")
                                                              : QStringLiteral("&Activate"));
            }
            // The popup keeps the marker set in the constructor whatever the button did.
            EXPECT_EQ(caption(Control::ActivatePopup), QStringLiteral("popup caption"))
                << "only the activation switch sets the tray menu's entry";
        }
    }
}

// With no player registered, no command can be received, yet each button still sets DjActive and
// the timer as its row says. No window handle is picked up and no program is started.
TEST_F(PlayerCommandsTest, WithoutAPlayerTheButtonsStillSwitchTheDj)
{
    for (const ButtonCase& button : Buttons) {
        SCOPED_TRACE(button.name);
        f.shared.DjActive = false;
        Timer1.stop();
        button.press(f.shared, f.services, Timer1, {});
        EXPECT_EQ(f.shared.DjActive, button.dj == ButtonCase::On);
        EXPECT_EQ(Timer1.isActive(), button.dj == ButtonCase::On)
            << "Next starts the watcher even when no player was found";
        EXPECT_EQ(f.shared.WinampWindow, 0u);
    }
    EXPECT_TRUE(started().isEmpty());
}

// Play on a playing player sends nothing. Pause sends only CommandPause and leaves the DJ and the
// watcher running.
TEST_F(PlayerCommandsTest, PlayWhilePlayingSendsNothingAndPauseLeavesTheWatcherRunning)
{
    addPlayer(WinampLink::Playing);
    f.shared.DjActive = true;
    Timer1.start();
    Command2_Click(f.shared, f.services, Timer1, {});
    Command5_Click(f.shared, f.services);
    EXPECT_EQ(player.commands(), QList<quint32>{WinampLink::CommandPause});
    EXPECT_TRUE(Timer1.isActive());
    EXPECT_TRUE(f.shared.DjActive);
}

// Command7 flips DjActive, the timer, all three captions and the tip together, and a second call
// flips them back. This is the only command that writes the popup entry.
TEST_F(PlayerCommandsTest, TheActivationSwitchFlipsEverythingTogether)
{
    f.shared.DjActive = true;
    Timer1.start();
    Command7_Click(f.shared, f.services, Timer1, tipRecorder());
    EXPECT_FALSE(f.shared.DjActive);
    EXPECT_FALSE(Timer1.isActive());
    EXPECT_EQ(caption(Control::ActivateButton), QStringLiteral("&Activate Mixtalk"));
    EXPECT_EQ(caption(Control::ActivateMenu), QStringLiteral("&Activate"));
    EXPECT_EQ(caption(Control::ActivatePopup), QStringLiteral("&Activate"));

    Command7_Click(f.shared, f.services, Timer1, tipRecorder());
    EXPECT_TRUE(f.shared.DjActive);
    EXPECT_TRUE(Timer1.isActive());
    EXPECT_EQ(caption(Control::ActivateButton), QStringLiteral("De&activate Mixtalk"));
    EXPECT_EQ(caption(Control::ActivateMenu), QStringLiteral("De&activate"));
    EXPECT_EQ(caption(Control::ActivatePopup), QStringLiteral("De&activate"));
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Mixtalk Deactivated"),
                                 QStringLiteral("Mixtalk Activated")}));
}

// Stop rewrites the button and menu captions but not the popup. So the popup still reads
// "De&activate" from the earlier switch.
TEST_F(PlayerCommandsTest, AfterStopTheTrayEntryKeepsItsCaption)
{
    f.shared.DjActive = false;
    Command7_Click(f.shared, f.services, Timer1, {}); // activates: "De&activate" everywhere
    Command3_Click(f.shared, f.services, Timer1, {});
    EXPECT_EQ(caption(Control::ActivateMenu), QStringLiteral("&Activate"));
    EXPECT_EQ(caption(Control::ActivatePopup), QStringLiteral("De&activate"));
}

// Whatever the player's state, Open/Close sends WM_CLOSE as its last message. It reports no start
// and no error, and starts no program.
TEST_F(PlayerCommandsTest, OpenCloseClosesAnyRunningPlayer)
{
    for (const qint32 status : {WinampLink::Stopped, WinampLink::Playing, WinampLink::Paused}) {
        SCOPED_TRACE(status);
        ScriptedPlayer running;
        running.setStatus(status);
        const WindowHandle handle = f.players.add(running);
        const PlayerStart result = Command10_Click(f.shared, f.services, {});
        EXPECT_FALSE(result.started);
        EXPECT_TRUE(result.error.isEmpty());
        EXPECT_EQ(running.messages().last(), (ScriptedPlayer::Message{WinampLink::WM_CLOSE, 0, 0}));
        // Removing the handle leaves the next status with only its own player registered.
        f.players.remove(handle);
    }
    EXPECT_TRUE(started().isEmpty());
}

// With no player running, the known path is started alone. Once the path is empty, nothing starts
// and started stays false.
TEST_F(PlayerCommandsTest, OpenCloseStartsTheKnownPlayerProgramWhenNoneRuns)
{
    const PlayerStart result = Command10_Click(f.shared, f.services, {});
    EXPECT_TRUE(result.started) << "the window then comes to the front";
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(started(), QList<QStringList>{{PlayerPath}}) << "the daemon reads its own config";

    f.desktop.started.clear();
    f.shared.WinampPath.clear();
    EXPECT_FALSE(Command10_Click(f.shared, f.services, {}).started);
    EXPECT_TRUE(started().isEmpty()) << "no program known, nothing is ever started";
}

// The services match the fixture's except for a desktop that refuses every start. That refusal
// must appear in the error with the path and "no such file".
TEST_F(PlayerCommandsTest, APlayerProgramThatCannotStartIsReportedByName)
{
    RefusingDesktop refusing;
    Services services{f.store,
                      f.panel,
                      f.agent,
                      f.players,
                      f.windows,
                      refusing,
                      f.clock,
                      f.random,
                      f.events,
                      f.volume,
                      RegisteredPlayerProgram()};
    // A path under a missing "gone" folder inside the fixture's folder.
    f.shared.WinampPath = f.folder.filePath(QStringLiteral("gone/audacious"));
    const PlayerStart result = Command10_Click(f.shared, services, {});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.error.contains(f.shared.WinampPath)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("no such file")));
    EXPECT_EQ(refusing.started, QList<QStringList>{{f.shared.WinampPath}});
}

// Ticking auto-open starts the program when no player runs or the player is stopped. Nothing
// starts while the settings load, when unticked, or when the player is playing or paused.
TEST_F(PlayerCommandsTest, TickingAutoOpenStartsTheProgramUnlessThePlayerPlays)
{
    struct Case
    {
        const char* name;
        bool loading;
        bool ticked;
        std::optional<qint32> status; // nothing: no player window
        bool starts;
    };
    const Case cases[] = {
        {"while the settings load", true, true, std::nullopt, false},
        {"unticked", false, false, std::nullopt, false},
        {"no player", false, true, std::nullopt, true},
        {"a stopped player is started once more", false, true, WinampLink::Stopped, true},
        {"playing", false, true, WinampLink::Playing, false},
        {"paused", false, true, WinampLink::Paused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.desktop.started.clear();
        ScriptedPlayer running;
        WindowHandle handle = 0;
        if (c.status) {
            running.setStatus(*c.status);
            handle = f.players.add(running);
        }
        f.shared.SettingsLoading = c.loading;
        f.panel.setChecked(Control::AutoOpenClose, c.ticked);
        // The loading state is passed both inside the shared state and as its own argument.
        const PlayerStart result = Check7_Click(f.shared, f.shared.SettingsLoading, f.services);
        EXPECT_EQ(result.started, c.starts);
        EXPECT_EQ(started().size(), c.starts ? 1 : 0);
        // While settings load, the player is not even asked for its status.
        if (c.loading) {
            EXPECT_TRUE(running.messages().isEmpty());
        }
        // A zero handle means this case added no window.
        if (handle)
            f.players.remove(handle);
    }
}

// At exit, a player is closed only when auto-open is ticked, the path is known, and the player is
// playing or paused. While the DJ is talking, a stopped player counts as playing.
TEST_F(PlayerCommandsTest, AtExitOnlyAPlayingOrPausedPlayerIsClosed)
{
    struct Case
    {
        bool ticked;
        qint32 status;
        bool pathKnown;
        bool closes;
    };
    const Case cases[] = {
        {true, WinampLink::Paused, true, true},    {true, WinampLink::Playing, true, true},
        {true, WinampLink::Stopped, true, false},  {false, WinampLink::Paused, true, false},
        {true, WinampLink::Playing, false, false},
    };
    for (const bool talking : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << ", status " << c.status
                                            << ", path " << c.pathKnown << ", talking " << talking);
            ScriptedPlayer running;
            running.setStatus(c.status);
            const WindowHandle handle = f.players.add(running);
            f.panel.setChecked(Control::AutoOpenClose, c.ticked);
            f.shared.WinampPath = c.pathKnown ? PlayerPath : QString();
            // the DJ stopped the player to talk: it was playing as far as the user knows
            f.shared.TurnRunning = talking;
            ClosePlayerAtExit(f.shared, f.services);
            const bool closed =
                running.messages().contains(ScriptedPlayer::Message{WinampLink::WM_CLOSE, 0, 0});
            // For example, ticked, Stopped, path known and talking closes even though its row says
            // false.
            EXPECT_EQ(closed, c.closes || (talking && c.ticked && c.pathKnown));
            f.players.remove(handle);
        }
    }
}

// A player's own program: how Open starts it, whether Close asks first, whether it can do
// either from here.
class ProgramOfItsOwn : public PlayerProgram
{
public:
    // whyNot is filled only when a pointer is given; an empty command means the program cannot be
    // started from here.
    QStringList startCommand(QString* whyNot) const override
    {
        if (whyNot)
            *whyNot = why;
        return command;
    }
    QString openCloseUnavailable() const override { return unavailable; }
    // Once startedHere has run, Close asks nothing.
    QString closeQuestion() const override { return startedByUs ? QString() : question; }
    void startedHere() override { startedByUs = true; }

    QStringList command{QStringLiteral("/usr/bin/mpd"), QStringLiteral("/home/me/.mpdconf")};
    QString why;
    QString unavailable;
    QString question = QStringLiteral("End it anyway?");
    bool startedByUs = false;
};

TEST_F(PlayerCommandsTest, OpenStartsThePlayerItsAddressNeedsAndCloseAsksFirst)
{
    ProgramOfItsOwn program;
    Services services{f.store, f.panel,  f.agent,  f.players, f.windows, f.desktop,
                      f.clock, f.random, f.events, f.volume,  program};
    const ScriptedPlayer::Message close{WinampLink::WM_CLOSE, 0, 0};
    QStringList asked;
    // answer(yes) makes a CloseQuestion that records each question asked and gives the fixed
    // answer.
    const auto answer = [&asked](bool yes) -> CloseQuestion {
        return [&asked, yes](const QString& question) {
            asked.append(question);
            return yes;
        };
    };

    // a running player that Mixtalk did not start: the question first, and "no" keeps it
    ScriptedPlayer running;
    WindowHandle handle = f.players.add(running);
    // A "no" answer leaves the foreign player running; the following "yes" closes it.
    Command10_Click(f.shared, services, answer(false));
    EXPECT_EQ(asked, QStringList{program.question});
    EXPECT_FALSE(running.messages().contains(close));
    Command10_Click(f.shared, services, answer(true));
    EXPECT_TRUE(running.messages().contains(close));
    f.players.remove(handle);

    // none runs: Open starts the program with the player's own arguments, and the player it
    // started is closed without a question
    EXPECT_TRUE(Command10_Click(f.shared, services, answer(false)).started);
    EXPECT_EQ(started(), QList<QStringList>{program.command});
    asked.clear();
    ScriptedPlayer ours;
    handle = f.players.add(ours);
    Command10_Click(f.shared, services, answer(false));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(ours.messages().contains(close));
    f.players.remove(handle);
}

TEST_F(PlayerCommandsTest, OpenCloseSaysWhyItCannotServeAPlayer)
{
    ProgramOfItsOwn program;
    Services services{f.store, f.panel,  f.agent,  f.players, f.windows, f.desktop,
                      f.clock, f.random, f.events, f.volume,  program};
    // the player's program cannot be told from here: Open says why and starts nothing, not
    // even the registered program, which would read another configuration
    program.command.clear();
    program.why = QStringLiteral("No MPD configuration listens there.");
    const PlayerStart result = Command10_Click(f.shared, services, {});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.error.contains(program.why)) << result.error.toStdString();
    EXPECT_TRUE(started().isEmpty());

    // on another machine: nothing is started or closed, whatever the question would say
    program.unavailable = QStringLiteral("It runs on another machine.");
    ScriptedPlayer remote;
    const WindowHandle handle = f.players.add(remote);
    Command10_Click(f.shared, services, [](const QString&) { return true; });
    f.panel.setChecked(Control::AutoOpenClose, true);
    remote.setStatus(WinampLink::Playing);
    ClosePlayerAtExit(f.shared, services);
    EXPECT_FALSE(remote.messages().contains(ScriptedPlayer::Message{WinampLink::WM_CLOSE, 0, 0}));
    EXPECT_TRUE(started().isEmpty());
    f.players.remove(handle);
}

// Only the middle call, ticked with a stopped player, starts the program. The single recorded
// command shows the other two started nothing.
TEST_F(PlayerCommandsTest, AtStartTheProgramStartsOnlyWhenTickedAndNotPlaying)
{
    f.panel.setChecked(Control::AutoOpenClose, true);
    addPlayer(WinampLink::Playing);
    EXPECT_FALSE(OpenPlayerAtStart(f.shared, f.services).started);
    player.setStatus(WinampLink::Stopped);
    EXPECT_TRUE(OpenPlayerAtStart(f.shared, f.services).started);
    f.panel.setChecked(Control::AutoOpenClose, false);
    EXPECT_FALSE(OpenPlayerAtStart(f.shared, f.services).started);
    EXPECT_EQ(started(), QList<QStringList>{{PlayerPath}});
}

} // namespace
