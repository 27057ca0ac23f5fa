// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "support/MainWindowFixture.h"
#include "support/MissingPiece.h"
#include "support/PrivateMpd.h"

#include <QPushButton>
#include <QtTest>

// The player buttons of the real window driving a real MPD through the bridge.
class tst_PlayerButtonsWithMpd : public QObject
{
    Q_OBJECT

private:
    int speeches(const MainWindowFixture& m) const
    {
        return int(
            m.f.traceLines().filter(QRegularExpression(QStringLiteral("^Speak\t[^\\\\]"))).size());
    }

private Q_SLOTS:
    void nextStartsATransitionAndStopLeavesThePlayerStopped()
    {
        if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
            QSKIP_FOR_MISSING_PIECE(why);
        PrivateMpd mpd;
        QVERIFY2(mpd.start(), qPrintable(mpd.error()));

        MainWindowFixture m;
        m.loadSettings();
        MpdPlayer bridge(MpdAddress{mpd.host(), mpd.port(), {}});
        PlayerWindowAdapter playerWindow(m.f.players, bridge);
        QTRY_VERIFY(bridge.isReachable());
        QTRY_VERIFY(playerWindow.handle() != 0);
        Watcher& watcher = m.window.watcher();
        connect(&bridge, &Player::changed, &watcher,
                [&] { watcher.playerChanged(bridge.changedAt()); });
        m.f.shared.DjActive = true;
        // a stopped player with a queue: the first tick announces its first song and plays it
        m.firstTick();
        watcher.Timer1.start();
        QCOMPARE(speeches(m), 1);
        QTRY_COMPARE(mpd.value("status", QStringLiteral("state")), QStringLiteral("play"));
        QCOMPARE(m.f.shared.Song.CurrentTitle, QStringLiteral("'Rain Again'"));

        // Next: the song ends now and the DJ talks about the next one
        m.window.Command4->click();
        QTRY_COMPARE_WITH_TIMEOUT(speeches(m), 2, 3000);
        QCOMPARE(m.f.shared.Song.CurrentTitle, QStringLiteral("'Midnight Drive'"));
        QTRY_COMPARE(mpd.value("status", QStringLiteral("song")), QStringLiteral("1"));
        QTRY_COMPARE(mpd.value("status", QStringLiteral("state")), QStringLiteral("play"));

        // Stop: the DJ is off and nothing starts the player again
        m.window.Command3->click();
        QVERIFY(!m.f.shared.DjActive);
        QVERIFY(!watcher.Timer1.isActive());
        QTRY_COMPARE(mpd.value("status", QStringLiteral("state")), QStringLiteral("stop"));
        QTest::qWait(3000); // longer than the rest of the song
        QCOMPARE(mpd.value("status", QStringLiteral("state")), QStringLiteral("stop"));
        QCOMPARE(speeches(m), 2);
    }
};

QTEST_MAIN(tst_PlayerButtonsWithMpd)
#include "tst_PlayerButtonsWithMpd.moc"
