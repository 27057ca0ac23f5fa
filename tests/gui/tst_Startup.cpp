// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainStartupWindows.h"
#include "dj/Prerequisites.h"
#include "dj/Startup.h"
#include "player/WinampLink.h"
#include "support/MainWindowFixture.h"
#include "support/NextModal.h"
#include "support/ScriptedPlayer.h"

#include <QtTest>

// Start-up with the real main window over the fixture's stand-ins.
class tst_Startup : public QObject
{
    Q_OBJECT

    static void registerPlayer(MainWindowFixture& m)
    {
        m.f.store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, Prerequisites::UninstallKey,
                             Prerequisites::UninstallValue, REG_SZ,
                             QStringLiteral("\"/usr/bin/mpd\""));
    }

    // Builds the start-up windows over the fixture's main window and desktop, then runs the whole
    // start-up against the fixture's shared state and services; the returned outcome is what the
    // tests compare.
    static Startup::Outcome start(MainWindowFixture& m)
    {
        MainStartupWindows windows(m.window, m.f.desktop, nullptr);
        return Startup::Main(m.f.shared, m.services, windows);
    }

private Q_SLOTS:
    // The greeting, or the character's second beside a running player, lets events run (the
    // fake clock's sleep stands for that): a close then ends the program, with nothing loaded
    // again after the unload.
    void closingTheWindowDuringStartUpEndsIt_data()
    {
        QTest::addColumn<int>("playerStatus");
        QTest::newRow("greeting") << int(WinampLink::Stopped);
        QTest::newRow("beside a running player") << int(WinampLink::Playing);
    }
    void closingTheWindowDuringStartUpEndsIt()
    {
        QFETCH(int, playerStatus);
        MainWindowFixture m;
        registerPlayer(m);
        ScriptedPlayer player;
        player.setStatus(playerStatus);
        // Only a non-stopped status adds the scripted player to the fixture's players, so the
        // "greeting" row starts with no running player.
        if (playerStatus != WinampLink::Stopped)
            m.f.players.add(player);
        // With auto-load on, start-up would normally start the player, so the empty `started` list
        // checked below shows that the close stopped it.
        m.f.writeSetting(QStringLiteral("AutoLoadWinamp"), QStringLiteral("1"));
        bool closed = false;
        // The first sleep during start-up closes the main window, and `closed` keeps what
        // `close()` returned so the test can see the close was accepted.
        m.f.clock.onSleep = [&] { closed = m.window.close(); };

        QCOMPARE(start(m), Startup::Outcome::Closed);
        QVERIFY(closed);
        const QStringList trace = m.f.traceLines();
        // The character is unloaded last and loaded only once, so nothing was loaded again after
        // the unload; the "Agent" setting still names it afterwards.
        QCOMPARE(trace.last(), QStringLiteral("Unload\tPEEDY"));
        QCOMPARE(trace.filter(QStringLiteral("Load\t")).size(), 1);
        QVERIFY2(m.f.desktop.started.isEmpty(), "the player is not opened for a closed program");
        QVERIFY(!m.window.isVisible());
        QCOMPARE(m.f.readSetting(QStringLiteral("Agent")), QStringLiteral("PEEDY"));
    }

    void aPlayerThatCannotBeStartedAtStartUpIsReported()
    {
        MainWindowFixture m;
        registerPlayer(m);
        m.f.writeSetting(QStringLiteral("AutoLoadWinamp"), QStringLiteral("1"));
        // The desktop now refuses every program, so the auto-load start fails.
        m.f.desktop.programsStart = false;
        QString text;
        // The next message box is answered with Ok and its text is captured in `text`, which is
        // checked below.
        answerNextMessageBox(QMessageBox::Ok, &text);

        // A player that fails to start is only reported: start-up still ends with the window
        // running and visible.
        QCOMPARE(start(m), Startup::Outcome::Running);
        QVERIFY2(
            text.contains(QStringLiteral("could not start the player program \"/usr/bin/mpd\"")),
            qPrintable(text));
        QVERIFY(m.window.isVisible());
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
