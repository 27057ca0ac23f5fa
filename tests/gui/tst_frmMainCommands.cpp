// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Appearance.h"
#include "app/ClearOfCharacter.h"
#include "dialogs/frmAbout.h"
#include "platform/players/Player.h"
#include "platform/registry/HiveRegistry.h"
#include "player/WinampLink.h"
#include "support/MainWindowFixture.h"
#include "support/NextModal.h"
#include "support/ScriptedPlayer.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The order matters: PlayerScene creates one spy per name in this order, so spies[i] counts clicks
// on PlayerButtons[i].
const char* const PlayerButtons[] = {"Command2", "Command3", "Command4", "Command5",
                                     "Command6", "Command8", "Command10"};

// Look-up by object name through findChild, which yields null when nothing under the window has
// that name.
QPushButton* button(frmMain& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QAction* action(frmMain& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// A player that says what it cannot do: show a visualisation, be opened or closed from here.
class LimitedPlayer : public Player
{
public:
    QString name() const override { return QStringLiteral("MPD at mpd://music.example:6600"); }
    // Reachable exactly while reason is empty; the test fills reason later and calls tell() so the
    // window reads the player again.
    bool isReachable() const override { return reason.isEmpty(); }
    QString unreachableReason() const override { return reason; }
    PlayerStatus status() const override { return PlayerStatus::Stopped; }
    QueueEntry entry() const override { return {}; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void next() override {}
    void first() override {}
    void stopAfterTrack() override {}
    void fadeStop() override {}
    // An empty string means the feature is available; the test clears both strings to see the
    // controls come back on.
    QString visualisationUnavailable() const override { return noVisualisation; }
    void close() override {}
    QString openCloseUnavailable() const override { return remote; }
    // The window's status line and buttons change after this signal in the test below, with no new
    // setPlayer call.
    void tell() { Q_EMIT changed(); }

    QString reason;
    QString noVisualisation = QStringLiteral("MPD has no visualisation to show.");
    QString remote = QStringLiteral("It runs on another machine.");
};

// A window after start-up with a paused player and a known player program, the DJ
// switched off, so that every player command leaves a trace.
struct PlayerScene
{
    PlayerScene()
    {
        // Paused, so that each player command has a state to act on and shows up in the player's
        // message log.
        player.setStatus(WinampLink::Paused);
        m.f.players.add(player);
        m.f.shared.WinampPath = QStringLiteral("/usr/bin/mpd");
        m.loadSettings();
        // The DJ is switched on before the first tick and then off by the Command7 click, so both
        // scenes of a comparison start in the same deactivated state.
        m.f.shared.DjActive = true;
        m.firstTick();
        m.window.Command7->click();
        // The log is emptied after set-up so only messages caused by the command under test are
        // compared.
        player.clear();
        // Spies are made last so no click during set-up is counted.
        for (const char* name : PlayerButtons)
            spies.emplace_back(
                std::make_unique<QSignalSpy>(button(m.window, name), &QAbstractButton::clicked));
    }

    // Declared before m, so it is built first and destroyed last, after m, which was given it
    // through players.add.
    ScriptedPlayer player;
    MainWindowFixture m;
    // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds it through
    // unique_ptr.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace

class tst_frmMainCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a menu-bar or tray-popup action with the button whose click it must
    // reproduce: seven buttons, each reached from both menus, fourteen rows in all.
    void eachPlayerMenuEntryHasExactlyItsButtonsEffect_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("pressed");
        const std::pair<const char*, const char*> mirrors[] = {
            {"OC_Winamp_Menu", "Command10"}, {"menu_StartVis", "Command8"},
            {"play_menu", "Command2"},       {"pause_menu", "Command5"},
            {"stop_menu", "Command3"},       {"fade_menu", "Command6"},
            {"next_menu", "Command4"},       {"OC_Winamp_popup", "Command10"},
            {"popup_StartVis", "Command8"},  {"popup_play", "Command2"},
            {"popup_pause", "Command5"},     {"popup_stop", "Command3"},
            {"popup_fade", "Command6"},      {"popup_next", "Command4"},
        };
        // The row tag is the action's object name, so a failure names the entry.
        for (const auto& [entry, pressed] : mirrors)
            QTest::addRow("%s", entry)
                << QString::fromLatin1(entry) << QString::fromLatin1(pressed);
    }

    // Two separate scenes are built so that one button click and one menu trigger can be compared
    // trace for trace from the same starting state.
    void eachPlayerMenuEntryHasExactlyItsButtonsEffect()
    {
        QFETCH(QString, entry);
        QFETCH(QString, pressed);

        PlayerScene viaButton;
        viaButton.m.window.findChild<QPushButton*>(pressed)->click();
        PlayerScene viaMenu;
        QAction* item = viaMenu.m.window.findChild<QAction*>(entry);
        QVERIFY(item);
        item->trigger();

        // The entry must click its own button exactly once and no other player button, which shows
        // it works through the button.
        for (size_t i = 0; i < std::size(PlayerButtons); ++i) {
            const bool isPressed = pressed == QLatin1String(PlayerButtons[i]);
            QCOMPARE(viaMenu.spies[i]->count(), isPressed ? 1 : 0);
        }
        QCOMPARE(viaMenu.player.messages(), viaButton.player.messages());
        // Keeps the comparison from passing on two empty logs: only the Play button may leave the
        // player's log empty.
        QVERIFY(!viaMenu.player.messages().isEmpty() || pressed == u"Command2");
        QCOMPARE(viaMenu.m.f.shared.DjActive, viaButton.m.f.shared.DjActive);
        // Commands may switch the DJ and its timer, so the timer state, the tray tip and both
        // activation captions are compared as well.
        QCOMPARE(viaMenu.m.window.watcher().Timer1.isActive(),
                 viaButton.m.window.watcher().Timer1.isActive());
        QCOMPARE(viaMenu.m.window.trayTip(), viaButton.m.window.trayTip());
        QCOMPARE(viaMenu.m.window.Command7->text(), viaButton.m.window.Command7->text());
        QCOMPARE(viaMenu.m.window.activate_menu->text(), viaButton.m.window.activate_menu->text());
        QCOMPARE(viaMenu.m.f.desktop.started, viaButton.m.f.desktop.started);
    }

    // The DJ starts active with its timer running, so the first trigger must turn everything off
    // and the second back on.
    void theActivationSwitchFlipsTheDjTheTimerAndEveryCaption()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.f.shared.DjActive = true;
        m.window.watcher().Timer1.start();

        // The tray popup's entry and the menu-bar entry are used in turn to show that both reach
        // the same switch.
        action(m.window, "popup_activate")->trigger();
        QVERIFY(!m.f.shared.DjActive);
        QVERIFY(!m.window.watcher().Timer1.isActive());
        QCOMPARE(m.window.Command7->text(), QStringLiteral("&Activate Mixtalk"));
        QCOMPARE(m.window.activate_menu->text(), QStringLiteral("&Activate"));
        QCOMPARE(m.window.popup_activate->text(), QStringLiteral("&Activate"));
        QCOMPARE(m.window.trayTip(), QStringLiteral("Mixtalk Deactivated"));

        action(m.window, "activate_menu")->trigger();
        QVERIFY(m.f.shared.DjActive);
        QVERIFY(m.window.watcher().Timer1.isActive());
        QCOMPARE(m.window.Command7->text(), QStringLiteral("De&activate Mixtalk"));
        QCOMPARE(m.window.popup_activate->text(), QStringLiteral("De&activate"));
        QCOMPARE(m.window.trayTip(), QStringLiteral("Mixtalk Activated"));

        // Stop leaves the tray menu's entry as the switch last set it
        m.window.Command3->click();
        QCOMPARE(m.window.activate_menu->text(), QStringLiteral("&Activate"));
        QCOMPARE(m.window.popup_activate->text(), QStringLiteral("De&activate"));
    }

    // Command1 is the Test button; the test expects it to work through the Next button and to
    // speed up the watcher's timer.
    void theTesterRequestsATransitionThroughNext()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        // Set to 2000 first so the drop to 500 can only come from the Test click.
        m.window.watcher().Timer1.setInterval(2000);
        // Enabled by hand: Text2 is left empty, which would otherwise keep Test off.
        m.window.Command1->setEnabled(true);
        QSignalSpy next(m.window.Command4, &QAbstractButton::clicked);

        m.window.Command1->click();
        QVERIFY(m.f.shared.TestRequested);
        QCOMPARE(next.count(), 1);
        QCOMPARE(m.window.watcher().Timer1.interval(), 500);
        QVERIFY(m.window.watcher().Timer1.isActive());
        QVERIFY(m.f.shared.DjActive);
    }

    // Only a playing or paused player is closed, and only when Check7 is ticked; a stopped player
    // or an unticked box leaves it alone.
    void exitClosesAPlayingOrPausedPlayerOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("autoOpenClose");
        QTest::addColumn<bool>("closed");
        QTest::addRow("paused, ticked") << int(WinampLink::Paused) << true << true;
        QTest::addRow("playing, ticked") << int(WinampLink::Playing) << true << true;
        QTest::addRow("stopped, ticked") << int(WinampLink::Stopped) << true << false;
        QTest::addRow("paused, unticked") << int(WinampLink::Paused) << false << false;
    }

    void exitClosesAPlayingOrPausedPlayerOnlyWhenAsked()
    {
        QFETCH(int, status);
        QFETCH(bool, autoOpenClose);
        QFETCH(bool, closed);
        ScriptedPlayer player;
        player.setStatus(status);
        MainWindowFixture m;
        m.f.players.add(player);
        m.f.shared.WinampPath = QStringLiteral("/usr/bin/mpd");
        m.loadSettings();
        // Set after loadSettings and before the first tick, so the value in force at exit is the
        // row's.
        m.window.Check7->setChecked(autoOpenClose);
        m.firstTick();
        QSignalSpy unloaded(&m.window, &frmMain::unloaded);

        action(m.window, "exit_menu")->trigger();
        QCOMPARE(unloaded.count(), 1);
        // The close request is a WM_CLOSE with both parameters zero; contains() is used because
        // other messages may sit in the log before it.
        const ScriptedPlayer::Message close{WinampLink::WM_CLOSE, 0, 0};
        QCOMPARE(player.messages().contains(close), closed);
        // Exit also stores the box as "1" or "0" under AutoLoadWinamp, whichever way the player
        // was handled.
        QCOMPARE(m.f.readSetting(QStringLiteral("AutoLoadWinamp")),
                 autoOpenClose ? QStringLiteral("1") : QStringLiteral("0"));
        // After exit no character is held.
        QVERIFY(!m.f.shared.Character);
    }

    void settingsThatCannotBeSavedAtExitAreNamedInAMessageBox()
    {
        DjFixture f;
        // A regular file named blocker means blocker/settings cannot be a folder, so writing
        // settings there fails with "Not a directory".
        f.folder.write(QStringLiteral("blocker"), "a regular file");
        const QString folder = f.folder.filePath(QStringLiteral("blocker/settings"));
        HiveRegistry hives(folder);
        SettingsStore store(hives);
        // Built by hand rather than through MainWindowFixture so that the window works against the
        // store that cannot write.
        frmMain window;
        WidgetPanel panel(window);
        Services services = f.servicesWith(store, panel);
        window.attach(f.shared, services);
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
        // Runs the watcher's timer handler once directly, standing in for the first tick.
        window.watcher().Timer1_Timer();
        QSignalSpy unloaded(&window, &frmMain::unloaded);

        QString message;
        // The answer is arranged before the trigger because the message box is modal and the
        // trigger call does not return until it is closed.
        answerNextMessageBox(QMessageBox::Ok, &message);
        action(window, "exit_menu")->trigger();
        QCOMPARE(unloaded.count(), 1);
        // The message must say that settings were not saved and name the folder together with the
        // system's reason.
        QVERIFY2(message.contains(QStringLiteral("not saved")), qPrintable(message));
        QVERIFY2(message.contains(
                     QStringLiteral("Mixtalk cannot write its settings in %1: Not a directory")
                         .arg(folder)),
                 qPrintable(message));
    }

    // A player that cannot show a visualisation or be opened or closed must see Command8,
    // Command10 and their menu and popup entries turned off, each carrying the player's reason as
    // its tooltip.
    void whatThePlayerCannotDoIsOffAndSaysWhy()
    {
        MainWindowFixture m;
        LimitedPlayer player;
        m.window.setPlayer(&player);
        const struct
        {
            const char* button;
            const char* entries[2];
            QString why;
        } limits[] = {
            {"Command8", {"menu_StartVis", "popup_StartVis"}, player.noVisualisation},
            {"Command10", {"OC_Winamp_Menu", "OC_Winamp_popup"}, player.remote},
        };
        // For each limit, the button and both of its menu entries are checked, so a missed popup
        // entry fails the test by name.
        for (const auto& limit : limits) {
            QVERIFY(!button(m.window, limit.button)->isEnabled());
            QCOMPARE(button(m.window, limit.button)->toolTip(), limit.why);
            for (const char* entry : limit.entries) {
                QVERIFY2(!action(m.window, entry)->isEnabled(), entry);
                QCOMPARE(action(m.window, entry)->toolTip(), limit.why);
            }
        }
        // While the player is reachable the status line shows "Player: " and the player's name.
        QCOMPARE(m.window.statusBar()->currentMessage(),
                 QStringLiteral("Player: MPD at mpd://music.example:6600"));

        // the player gone: the status line says why; it can do everything again: all back on
        player.reason = QStringLiteral("mpd://music.example:6600: Connection refused");
        player.noVisualisation.clear();
        player.remote.clear();
        player.tell();
        // Once unreachable, the status line gives the player's own reason after "Winamp not
        // running: ".
        QCOMPARE(
            m.window.statusBar()->currentMessage(),
            QStringLiteral("Winamp not running: mpd://music.example:6600: Connection refused"));
        for (const char* name : {"Command8", "Command10"}) {
            QVERIFY(button(m.window, name)->isEnabled());
        }
        // With nothing unavailable, the tooltip goes back to the button's usual tip, the one the
        // panel test expects for Command10.
        QCOMPARE(button(m.window, "Command10")->toolTip(), QStringLiteral("Open or Close Winamp"));
        QVERIFY(action(m.window, "popup_StartVis")->isEnabled());
    }

    // Every menu entry needs its caption with its accelerator, every separator must exist as a
    // separator, F1 opens the help contents, and the popup menu must not sit in the menu bar.
    void theMenusCarryTheirCaptionsAndF1OpensHelp()
    {
        MainWindowFixture m;
        const std::pair<const char*, const char*> items[] = {
            {"activate_menu", "De&activate"},
            {"exit_menu", "E&xit"},
            {"OC_Winamp_Menu", "&Open/Close Winamp"},
            {"menu_StartVis", "Start/Stop &Visualisation"},
            {"agentproperties_menu", "Agent &Properties"},
            {"AppearRules_menu", "Appearance &Rules"},
            {"properties_menu", "Character &Options"},
            {"Comments_menu", "Edit &Comments"},
            {"triggers_menu", "Edit &Triggers"},
            {"reloadcomments_menu", "&Reload Comments"},
            {"reloadtriggers_menu", "Reload &Triggers"},
            {"defaults_menu", "&Set Defaults"},
            {"popup_restore", "&Restore"},
            {"popup_exit", "E&xit"},
            {"open_mixtalkhtm_menu", "&Contents"},
            {"about_menu", "&About"},
        };
        for (const auto& [name, caption] : items) {
            QAction* item = action(m.window, name);
            QVERIFY2(item, name);
            QCOMPARE(item->text(), QString::fromUtf8(caption));
        }
        const char* const separators[] = {"gap_menu",         "menuB_b", "anotherblank",
                                          "anotherbloodygap", "pop_b",   "popup_blank",
                                          "blank_blank"};
        for (const char* name : separators)
            QVERIFY2(action(m.window, name) && action(m.window, name)->isSeparator(), name);
        QCOMPARE(action(m.window, "open_mixtalkhtm_menu")->shortcut(), QKeySequence(Qt::Key_F1));
        // popup_menu is the menu used by the tray and by showPopupMenu; it is kept out of the menu
        // bar.
        QVERIFY(!m.window.menuBar()->actions().contains(m.window.popup_menu->menuAction()));

        // The help file is written only now, just before the trigger; the trigger must then open
        // exactly one URL.
        m.f.folder.write(QStringLiteral("mixtalk.htm"), "<html></html>");
        action(m.window, "open_mixtalkhtm_menu")->trigger();
        QCOMPARE(m.f.desktop.opened.size(), 1);
    }

    void aboutShowsTheAboutBox()
    {
        MainWindowFixture m;
        bool shown = false;
        // The callback receives the next modal widget; closing it lets the modal loop end, so
        // trigger() can return and the flag be checked.
        onNextModal([&shown](QWidget* modal) {
            shown = qobject_cast<frmAbout*>(modal) != nullptr;
            modal->close();
        });
        action(m.window, "about_menu")->trigger();
        QVERIFY(shown);
    }

    void theEditEntriesPressTheEditButtons()
    {
        MainWindowFixture m;
        // The default files are installed so that both edit buttons have a file to open.
        m.installDefault(QStringLiteral("comments.txt"));
        m.installDefault(QStringLiteral("triggers.txt"));
        QSignalSpy comments(m.window.Command13, &QAbstractButton::clicked);
        QSignalSpy triggers(m.window.Command14, &QAbstractButton::clicked);
        action(m.window, "Comments_menu")->trigger();
        action(m.window, "triggers_menu")->trigger();
        QCOMPARE(comments.count(), 1);
        QCOMPARE(triggers.count(), 1);
        // The files must be opened in the order of the triggers, comments first.
        QCOMPARE(m.f.desktop.opened,
                 (QList<QUrl>{
                     QUrl::fromLocalFile(m.f.folder.filePath(QStringLiteral("comments.txt"))),
                     QUrl::fromLocalFile(m.f.folder.filePath(QStringLiteral("triggers.txt")))}));
    }

    void thePictureHasTheCharacterSayHello()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.window.Picture1->click();
        // The trace records each command and its text separated by a tab.
        QVERIFY(m.f.traceLines().contains(QStringLiteral("Speak\tHello, and GoodBye")));
    }

    // The two entries pick different tabs, and the second trigger moves away from the index the
    // first one set, so each trigger shows up.
    void theAgentMenuSelectsItsTabs()
    {
        MainWindowFixture m;
        action(m.window, "AppearRules_menu")->trigger();
        QCOMPARE(m.window.SSTab1->currentIndex(), 2);
        action(m.window, "agentproperties_menu")->trigger();
        QCOMPARE(m.window.SSTab1->currentIndex(), 1);
    }

    void windowsOpenWhereTheCharacterDoesNotCoverThem()
    {
        MainWindowFixture m;
        // A known 1920 by 1080 working area gives the centred character a fixed place and room to
        // move the window into.
        m.f.desktop.area = QRect(0, 0, 1920, 1080);
        m.loadSettings();
        CentreCharacter(m.f.shared, m.services);
        const AgentCharacter& peedy = *m.f.shared.Character;
        const QRect character(peedy.left(), peedy.top(), peedy.width(), peedy.height());
        QVERIFY(!character.isEmpty());
        // Sizes the window and puts its centre on the character's centre, the worst case for
        // covering.
        const auto centredOverIt = [&character](QWidget& window, QSize size) {
            window.resize(size);
            window.move(character.center() - QPoint(size.width() / 2, size.height() / 2));
        };

        centredOverIt(m.window, {500, 400});
        m.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.window));
        // The window must move clear of the character and stay wholly inside the working area.
        m.window.keepClearOfCharacter();
        QVERIFY(!m.window.frameGeometry().intersects(character));
        QVERIFY(m.f.desktop.area.contains(m.window.frameGeometry()));

        // every dialog, opened over the character, moves clear of it
        DialogsClearOfCharacter dialogs(m.f.shared, m.f.desktop);
        qApp->installEventFilter(&dialogs);
        QDialog dialog(&m.window);
        centredOverIt(dialog, {300, 200});
        dialog.show();
        QVERIFY(!dialog.frameGeometry().intersects(character));
        dialog.close();

        // the reset centres the character again: the window moves clear of it
        centredOverIt(m.window, {500, 400});
        QString question;
        answerNextMessageBox(QMessageBox::Yes, &question);
        action(m.window, "defaults_menu")->trigger();
        // Read again after the reset, which centres the character anew.
        const AgentCharacter& reset = *m.f.shared.Character;
        QVERIFY(!m.window.frameGeometry().intersects(
            QRect(reset.left(), reset.top(), reset.width(), reset.height())));
        qApp->removeEventFilter(&dialogs);
    }

    void theTrayIconAnswersOnlyWhileTheWindowIsInTheTray()
    {
        MainWindowFixture m;
        // The fake desktop reports a system tray, so minimising hides the window into it.
        m.f.desktop.tray = true;
        m.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.window));
        m.window.move(300, 200);
        QCoreApplication::processEvents();
        const QPoint place = m.window.pos();
        // Minimising must hide the window, show the tray icon and give the icon popup_menu; QTRY
        // waits because the hide follows the state change through events.
        const auto minimise = [&m] {
            m.window.showMinimized();
            QTRY_VERIFY(!m.window.isVisible());
            QVERIFY(m.window.trayIconVisible());
            QCOMPARE(m.window.trayMenu(), m.window.popup_menu);
        };

        minimise();
        // A left click restores the window to where it was, not minimised, and takes the icon out
        // of the tray.
        m.window.restoreFromTray(); // a left click
        QVERIFY(m.window.isVisible());
        QVERIFY(!m.window.isMinimized());
        QVERIFY(!m.window.trayIconVisible());
        QCOMPARE(m.window.pos(), place);

        minimise();
        // Restore from the popup keeps the icon in the tray but detaches the popup menu from it.
        action(m.window, "popup_restore")->trigger();
        QVERIFY(m.window.isVisible());
        QVERIFY2(m.window.trayIconVisible(), "Restore leaves the icon in the tray");
        QCOMPARE(m.window.trayMenu(), nullptr);
        QCOMPARE(m.window.pos(), place);

        m.window.move(340, 220); // moved by the user, then minimised from the title bar
        QCoreApplication::processEvents();
        m.window.restoreFromTray();
        // a click on the icon left behind does nothing
        QCOMPARE(m.window.pos(), QPoint(340, 220));
        // After the user's move, minimising and restoring through the icon must return to the new
        // place, not the earlier one.
        minimise();
        m.window.restoreFromTray();
        QCOMPARE(m.window.pos(), QPoint(340, 220));
    }

    // Without a tray, minimising keeps the window visible and shows no icon; the popup then comes
    // from the character.
    void withoutATrayMinimisingKeepsTheWindowAndTheCharacterOpensThePopup()
    {
        MainWindowFixture m;
        m.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.window));
        m.window.showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(m.window.isVisible());
        QVERIFY(!m.window.trayIconVisible());

        // The point given is where the popup menu opens.
        m.window.showPopupMenu(QPoint(10, 10));
        QVERIFY(m.window.popup_menu->isVisible());
        m.window.popup_menu->close();
        // Restore from the popup must also end the minimised state when there is no tray.
        action(m.window, "popup_restore")->trigger();
        QVERIFY(!m.window.isMinimized());
    }
};

QTEST_MAIN(tst_frmMainCommands)
#include "tst_frmMainCommands.moc"
