// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "common/QtEventPump.h"
#include "common/SystemClock.h"
#include "dj/LoadSettings.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "support/DjFixture.h"
#include "support/MissingPiece.h"
#include "support/PrivateMpd.h"
#include "support/SlowSpeechAgent.h"
#include "support/SpokenWords.h"
#include "watch/Watcher.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The real window and watcher on the real event loop, following a real MPD through its bridge;
// the character is headless and each of its talks lasts 1.2 s of real time, in which the
// listener presses the window's buttons.
struct ListeningDesk
{
    explicit ListeningDesk(const PrivateMpd& mpd) : bridge(MpdAddress{mpd.host(), mpd.port(), {}})
    {
        window.attach(f.shared, services);
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
        QObject::connect(&bridge, &Player::changed, &window.watcher(),
                         [this] { window.watcher().playerChanged(bridge.changedAt()); });
    }
    QStringList speeches() const { return SpokenWords(f.traceLines()); }

    DjFixture f;
    SystemClock clock;
    QtEventPump events;
    SlowSpeechAgent agent{f.agent, clock, 1200};
    frmMain window;
    WidgetPanel panel{window};
    Services services{f.store,
                      panel,
                      agent,
                      f.players,
                      f.windows,
                      f.desktop,
                      clock,
                      f.random,
                      events,
                      f.volume,
                      RegisteredPlayerProgram()};
    MpdPlayer bridge;
    PlayerWindowAdapter playerWindow{f.players, bridge};
};

// the file MPD plays now; empty while it plays nothing
QString playingFile(const PrivateMpd& mpd)
{
    if (mpd.value("status", QStringLiteral("state")) != u"play")
        return {};
    return mpd.value("currentsong", QStringLiteral("file"));
}

// As the program's own loop runs them: the thread sleeps until an event comes (QTest::qWait
// polls instead, and a loop that never sleeps never tells a waiting turn to look again).
void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

using Press = std::function<void(ListeningDesk&)>;

} // namespace

Q_DECLARE_METATYPE(Press)

// Every song once in the queue's order and one talk per song at most, whatever the listener
// presses while the DJ talks, and in each of MPD's modes.
class tst_ListenerWithMpd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneTurnAtATime_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<Press>("press");
        // songs by their place in the queue from 1, in the order they started
        QTest::addColumn<QList<int>>("played");
        QTest::addColumn<int>("talks");
        QTest::addColumn<bool>("djActive");

        const Press nothing = [](ListeningDesk&) {};
        const Press play = [](ListeningDesk& d) { d.window.Command2->click(); };
        const Press next = [](ListeningDesk& d) { d.window.Command4->click(); };
        const Press stop = [](ListeningDesk& d) { d.window.Command3->click(); };
        const Press deactivate = [](ListeningDesk& d) { d.window.Command7->click(); };
        const Press test = [](ListeningDesk& d) {
            d.f.shared.TestRequested = true;
            d.window.Command4->click();
        };
        const Press pauseTwice = [](ListeningDesk& d) {
            d.window.Command5->click();
            QTimer::singleShot(2500, d.window.Command5, &QPushButton::click);
        };
        const QList<int> all{1, 2, 3, 4, 5};
        const QList<int> secondSkipped{1, 3, 4, 5};
        const auto row = [](const char* action, const QByteArray& mode) -> QTestData& {
            return QTest::addRow("%s, %s", action, mode.constData()) << mode;
        };
        for (const QByteArray& mode : {QByteArray("plain"), QByteArray("consume")}) {
            row("nothing", mode) << nothing << all << 5 << true;
            // the second song is skipped unannounced; the fourth and fifth are talked about
            row("Next", mode) << next << secondSkipped << 4 << true;
            row("Stop", mode) << stop << QList<int>{1} << 2 << false;
        }
        row("Play", "plain") << play << all << 5 << true;
        row("Test", "plain") << test << secondSkipped << 5 << true;
        row("Pause twice", "plain") << pauseTwice << all << 5 << true;
        row("Deactivate", "plain") << deactivate << QList<int>{1} << 2 << false;
        // MPD's own order: the places say how many songs play, not which
        row("nothing", "random") << nothing << all << 5 << true;
        row("Next", "random") << next << secondSkipped << 4 << true;
    }

    void oneTurnAtATime()
    {
        if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
            QSKIP_FOR_MISSING_PIECE(why);
        QFETCH(QByteArray, mode);
        QFETCH(Press, press);
        QFETCH(QList<int>, played);
        QFETCH(int, talks);
        QFETCH(bool, djActive);

        PrivateMpd mpd;
        QVERIFY2(mpd.start(), qPrintable(mpd.error()));
        QStringList queue;
        for (const QString& line : mpd.command("playlistinfo"))
            if (line.startsWith(QStringLiteral("file: ")))
                queue.append(line.mid(6));
        QCOMPARE(queue.size(), PrivateMpd::SongCount);
        if (mode != "plain")
            QVERIFY(mpd.command(mode + " 1").isEmpty());

        ListeningDesk desk(mpd);
        QTRY_VERIFY(desk.playerWindow.handle() != 0);
        desk.f.shared.DjActive = true;
        Watcher& watcher = desk.window.watcher();
        watcher.Timer1_Timer(); // the DJ announces the first song of the stopped player
        watcher.Timer1.start();

        QList<int> heard;
        bool pressed = false;
        QElapsedTimer clock;
        clock.start();
        qint64 quietSince = -1;
        while (clock.elapsed() < 40000) {
            const QString file = playingFile(mpd);
            const int place = int(queue.indexOf(file)) + 1;
            if (place > 0 && (heard.isEmpty() || heard.last() != place))
                heard.append(place);
            // the listener acts while the DJ speaks of the second song
            if (!pressed && desk.speeches().size() == 2 && desk.f.shared.TurnRunning) {
                pressed = true;
                press(desk);
            }
            const bool quiet = file.isEmpty() && !desk.f.shared.TurnRunning;
            quietSince = quiet ? (quietSince < 0 ? clock.elapsed() : quietSince) : -1;
            if (quiet && clock.elapsed() - quietSince > 2500)
                break;
            runEventsFor(20);
        }
        QVERIFY(pressed);
        if (mode == "random") {
            QCOMPARE(QSet<int>(heard.begin(), heard.end()).size(), heard.size());
            QCOMPARE(heard.size(), played.size());
        } else {
            QCOMPARE(heard, played);
        }
        QCOMPARE(desk.speeches().size(), talks);
        const QStringList trace = desk.f.traceLines();
        QCOMPARE(trace.filter(QRegularExpression(QStringLiteral("^Play\t"))).size(), talks);
        QCOMPARE(desk.f.shared.DjActive, djActive);
        // between songs the bridge holds MPD paused at the next song's start: silent as stopped
        QVERIFY(mpd.value("status", QStringLiteral("state")) != u"play");
    }
};

QTEST_MAIN(tst_ListenerWithMpd)
#include "tst_ListenerWithMpd.moc"
