// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "common/QtEventPump.h"
#include "common/SystemClock.h"
#include "dj/LoadSettings.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "platform/players/mpris/MprisPlayer.h"
#include "support/DjFixture.h"
#include "support/MissingPiece.h"
#include "support/PrivateDesktopPlayer.h"
#include "support/PrivateMpd.h"
#include "support/SlowSpeechAgent.h"
#include "support/SpokenWords.h"
#include "watch/Watcher.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A real player of the test's own and the bridge that follows it.
class PlayerRig
{
public:
    virtual ~PlayerRig() = default;
    // why it cannot run here; empty when it can
    virtual QString unavailable() const = 0;
    // starts it with a full queue, stopped, in one of its modes; the reason when it cannot
    virtual QString start(const QByteArray& mode) = 0;
    // the queue's files in order
    virtual QStringList queue() = 0;
    // the file it plays now; empty while it plays nothing
    virtual QString playingFile() = 0;
    virtual Player& bridge() = 0;
    // A player the DJ finds paused at its first song (mpv) waits for the listener to start it:
    // that song is the listener's, with no talk before it.
    virtual bool listenerStarts() const { return false; }
    virtual void listenerPlays() {}
};

class MpdRig : public PlayerRig
{
public:
    QString unavailable() const override { return PrivateMpd::unavailable(); }
    QString start(const QByteArray& mode) override
    {
        if (!m_mpd.start())
            return m_mpd.error();
        if (mode != "plain" && !m_mpd.command(mode + " 1").isEmpty())
            return QStringLiteral("MPD refused ") + QString::fromLatin1(mode);
        m_bridge = std::make_unique<MpdPlayer>(MpdAddress{m_mpd.host(), m_mpd.port(), {}});
        return {};
    }
    QStringList queue() override
    {
        QStringList files;
        for (const QString& line : m_mpd.command("playlistinfo"))
            if (line.startsWith(QStringLiteral("file: ")))
                files.append(line.mid(6));
        return files;
    }
    QString playingFile() override
    {
        if (m_mpd.value("status", QStringLiteral("state")) != u"play")
            return {};
        return m_mpd.value("currentsong", QStringLiteral("file"));
    }
    Player& bridge() override { return *m_bridge; }

private:
    PrivateMpd m_mpd;
    std::unique_ptr<MpdPlayer> m_bridge;
};

class DesktopRig : public PlayerRig
{
public:
    explicit DesktopRig(QString name) : m_name(std::move(name)), m_player(m_name) {}
    ~DesktopRig() override
    {
        m_bridge.reset();
        QDBusConnection::disconnectFromBus(m_name);
    }
    QString unavailable() const override { return PrivateDesktopPlayer::unavailable(m_name); }
    QString start(const QByteArray& mode) override
    {
        if (mode != "plain")
            return QStringLiteral("no such mode here");
        if (!m_player.start())
            return m_player.error();
        m_bridge = std::make_unique<MprisPlayer>(
            m_name, QDBusConnection::connectToBus(m_player.busAddress(), m_name));
        return {};
    }
    QStringList queue() override
    {
        QStringList files;
        for (int song = 1; song <= PrivateDesktopPlayer::SongCount; ++song)
            files.append(QStringLiteral("%1.ogg").arg(song, 2, 10, QLatin1Char('0')));
        return files;
    }
    QString playingFile() override
    {
        return m_player.playbackStatus() == u"Playing" ? m_player.file() : QString();
    }
    Player& bridge() override { return *m_bridge; }
    bool listenerStarts() const override { return m_name == u"mpv"; }
    void listenerPlays() override { m_player.command(QStringLiteral("Play")); }

private:
    QString m_name;
    PrivateDesktopPlayer m_player;
    std::unique_ptr<MprisPlayer> m_bridge;
};

std::unique_ptr<PlayerRig> rigFor(const QByteArray& player)
{
    if (player == "mpd")
        return std::make_unique<MpdRig>();
    return std::make_unique<DesktopRig>(QString::fromLatin1(player));
}

// The real window and watcher on the real event loop, following a real player through its
// bridge; the character is headless and each of its talks lasts 1.2 s of real time, in which
// the listener presses the window's buttons.
struct ListeningDesk
{
    explicit ListeningDesk(Player& player) : playerWindow(f.players, player)
    {
        window.attach(f.shared, services);
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
        QObject::connect(&player, &Player::changed, &window.watcher(),
                         [this, &player] { window.watcher().playerChanged(player.changedAt()); });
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
    PlayerWindowAdapter playerWindow;
};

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

// Every song once in the player's order and one talk per song at most, whatever the listener
// presses while the DJ talks, on each player and in each of its modes.
class tst_ListenerDuringTurns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneTurnAtATime_data()
    {
        QTest::addColumn<QByteArray>("player");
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
        struct Row
        {
            const char* action;
            QByteArray player;
            QByteArray mode;
            Press press;
            QList<int> played;
            int talks;
            bool djActive;
        };
        const QList<int> all{1, 2, 3, 4, 5};
        const QList<int> secondSkipped{1, 3, 4, 5};
        QList<Row> rows;
        for (const QByteArray& mode : {QByteArray("plain"), QByteArray("consume")}) {
            rows.append({"nothing", "mpd", mode, nothing, all, 5, true});
            // the second song is skipped unannounced; the fourth and fifth are talked about
            rows.append({"Next", "mpd", mode, next, secondSkipped, 4, true});
            rows.append({"Stop", "mpd", mode, stop, {1}, 2, false});
        }
        rows.append({"Play", "mpd", "plain", play, all, 5, true});
        rows.append({"Test", "mpd", "plain", test, secondSkipped, 5, true});
        rows.append({"Pause twice", "mpd", "plain", pauseTwice, all, 5, true});
        rows.append({"Deactivate", "mpd", "plain", deactivate, {1}, 2, false});
        // MPD's own order: the places say how many songs play, not which
        rows.append({"nothing", "mpd", "random", nothing, all, 5, true});
        rows.append({"Next", "mpd", "random", next, secondSkipped, 4, true});
        // four songs in Audacious's queue
        rows.append({"Play", "audacious", "plain", play, {1, 2, 3, 4}, 4, true});
        rows.append({"Stop", "audacious", "plain", stop, {1}, 2, false});
        rows.append({"Next", "audacious", "plain", next, {1, 3, 4}, 3, true});

        // ctest runs the rows in a few programs side by side, each choosing its own
        const QRegularExpression chosen(qEnvironmentVariable("LISTENER_ROWS"));
        for (const Row& row : rows) {
            const QByteArray tag = QByteArray(row.action) + ", " + row.player + ' ' + row.mode;
            if (chosen.match(QString::fromLatin1(tag)).hasMatch())
                QTest::newRow(tag.constData()) << row.player << row.mode << row.press << row.played
                                               << row.talks << row.djActive;
        }
    }

    void oneTurnAtATime()
    {
        QFETCH(QByteArray, player);
        QFETCH(QByteArray, mode);
        QFETCH(Press, press);
        QFETCH(QList<int>, played);
        QFETCH(int, talks);
        QFETCH(bool, djActive);

        const std::unique_ptr<PlayerRig> rig = rigFor(player);
        if (const QString why = rig->unavailable(); !why.isEmpty())
            QSKIP_FOR_MISSING_PIECE(why);
        const QString error = rig->start(mode);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList queue = rig->queue();

        ListeningDesk desk(rig->bridge());
        QTRY_VERIFY(desk.playerWindow.handle() != 0);
        desk.f.shared.DjActive = true;
        Watcher& watcher = desk.window.watcher();
        watcher.Timer1_Timer(); // the DJ announces the first song of a stopped player
        watcher.Timer1.start();
        const bool listenerStarted = rig->listenerStarts();
        if (listenerStarted) {
            // the DJ has seen the paused song and said nothing
            QTRY_VERIFY_WITH_TIMEOUT(!watcher.isTicking(), 10000);
            QCOMPARE(desk.f.traceLines().size(), 2);
            rig->listenerPlays();
            QTRY_VERIFY_WITH_TIMEOUT(!rig->playingFile().isEmpty(), 10000);
        }
        // the talk before the second song
        const int talkOfTheSecond = listenerStarted ? 1 : 2;

        QList<int> heard;
        bool pressed = false;
        QElapsedTimer clock;
        clock.start();
        qint64 quietSince = -1;
        QString playing;
        qint64 playingSince = 0;
        while (clock.elapsed() < 40000) {
            // a song counts once it has played a while: a player without a stop of its own
            // is paused a moment after the next song begins
            const QString file = rig->playingFile();
            if (file != playing) {
                playing = file;
                playingSince = clock.elapsed();
            }
            const int place = int(queue.indexOf(file)) + 1;
            if (place > 0 && clock.elapsed() - playingSince >= 300 &&
                (heard.isEmpty() || heard.last() != place))
                heard.append(place);
            // the listener acts while the DJ speaks of the second song
            if (!pressed && desk.speeches().size() == talkOfTheSecond &&
                desk.f.shared.TurnRunning) {
                pressed = true;
                press(desk);
            }
            const bool quiet = file.isEmpty() && !desk.f.shared.TurnRunning;
            quietSince = quiet ? (quietSince < 0 ? clock.elapsed() : quietSince) : -1;
            if (quiet && clock.elapsed() - quietSince > 2500)
                break;
            runEventsFor(20);
        }
        QVERIFY2(pressed, qPrintable(desk.f.traceLines().join(u'|')));
        if (mode == "random") {
            QCOMPARE(QSet<int>(heard.begin(), heard.end()).size(), heard.size());
            QCOMPARE(heard.size(), played.size());
        } else {
            QCOMPARE(heard, played);
        }
        QCOMPARE(desk.speeches().size(), talks - int(listenerStarted));
        const QStringList trace = desk.f.traceLines();
        QCOMPARE(trace.filter(QRegularExpression(QStringLiteral("^Play\t"))).size(),
                 talks - int(listenerStarted));
        QCOMPARE(desk.f.shared.DjActive, djActive);
        // between songs a bridge may hold its player paused at the next song's start
        QVERIFY(rig->playingFile().isEmpty());
    }
};

QTEST_MAIN(tst_ListenerDuringTurns)
#include "tst_ListenerDuringTurns.moc"
