// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdPlayer.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/players/mpd/MpdHandles.h"
#include "support/MissingPiece.h"
#include "support/PlayerWindowTest.h"
#include "support/PrivateMpd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

// the captions of the five songs while they play
const QStringList Captions = {
    QStringLiteral("1. Mr. Blue - Rain Again - Winamp"),
    QStringLiteral("2. The Night Owls - Midnight Drive - Winamp"),
    QStringLiteral("3. Sunny Day - Happy Summer - Winamp"),
    QStringLiteral("4. DJ Ivory - Love in the Rain - Winamp"),
    QStringLiteral("5. Lena Frost - Northern Lights - Winamp"),
};

QString stopped(int song)
{
    return Captions[song] + QStringLiteral(" [Stopped]");
}

QString paused(int song)
{
    return Captions[song] + QStringLiteral(" [Paused]");
}

// Every song MPD starts to play from now on, seen from a connection of its own: the titles in
// the order their playback began, and for each the title MPD itself would play after it.
class PlayLog
{
public:
    explicit PlayLog(quint16 port)
        : m_connection(mpd_connection_new("127.0.0.1", port, 2000)),
          m_notifier(mpd_connection_get_fd(m_connection.get()), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { onIdle(); });
        // a song already playing is not news
        MpdStatus status(mpd_run_status(m_connection.get()));
        if (status && mpd_status_get_state(status.get()) == MPD_STATE_PLAY)
            m_playingId = mpd_status_get_song_id(status.get());
        mpd_send_idle_mask(m_connection.get(), MPD_IDLE_PLAYER);
    }

    QStringList titles;
    QStringList nextTitles;

private:
    static QString titleOf(const MpdSong& song)
    {
        return song ? QString::fromUtf8(mpd_song_get_tag(song.get(), MPD_TAG_TITLE, 0)) : QString();
    }

    void onIdle()
    {
        mpd_connection* c = m_connection.get();
        if (mpd_recv_idle(c, false) == 0) {
            m_notifier.setEnabled(false);
            return;
        }
        MpdStatus status(mpd_run_status(c));
        if (status && mpd_status_get_state(status.get()) == MPD_STATE_PLAY &&
            mpd_status_get_song_id(status.get()) != m_playingId) {
            m_playingId = mpd_status_get_song_id(status.get());
            titles << titleOf(MpdSong(mpd_run_current_song(c)));
            const int next = mpd_status_get_next_song_id(status.get());
            nextTitles << (next < 0
                               ? QString()
                               : titleOf(MpdSong(mpd_run_get_queue_song_id(c, unsigned(next)))));
        } else if (status && mpd_status_get_state(status.get()) == MPD_STATE_STOP) {
            m_playingId = -1;
        }
        mpd_send_idle_mask(c, MPD_IDLE_PLAYER);
    }

    MpdConnection m_connection;
    QSocketNotifier m_notifier;
    int m_playingId = -1;
};

// MPD as the DJ sees it: the bridge behind its player window.
class MpdPlayerTest : public PlayerWindowTest
{
protected:
    void SetUp() override
    {
        const QString why = PrivateMpd::unavailable();
        if (!why.isEmpty())
            SKIP_FOR_MISSING_PIECE(why.toStdString());
        ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    }

    static MpdAddress addressOf(const PrivateMpd& daemon)
    {
        MpdAddress address;
        address.host = daemon.host();
        address.port = daemon.port();
        return address;
    }
    MpdAddress address() const { return addressOf(mpd); }

    void connectBridge()
    {
        attach(std::make_unique<MpdPlayer>(address()));
        ASSERT_TRUE(reaches(*player)) << player->unreachableReason().toStdString();
    }
    // on a loaded machine a timed-out first try is retried
    bool reaches(const Player& bridge)
    {
        return waitFor([&] { return bridge.isReachable() && window() != 0; }, 12000);
    }

    // a command to MPD from another client that starts a song, once the bridge has seen it play
    void startOnMpd(const QByteArray& line)
    {
        mpd.command(line);
        ASSERT_TRUE(waitFor([&] { return status() == 1; })) << line.constData();
    }

    QString mpdState() const { return mpd.value("status", QStringLiteral("state")); }
    // the bridge hands its requests to MPD in the background: MPD shows them soon after
    bool mpdShows(const char* field, const char* value)
    {
        return waitFor([&] {
            return mpd.value("status", QString::fromLatin1(field)) == QLatin1String(value);
        });
    }
    double mpdElapsed() const { return mpd.value("status", QStringLiteral("elapsed")).toDouble(); }

    PrivateMpd mpd;
};

TEST_F(MpdPlayerTest, StatusAndCaptionFollowMpd)
{
    connectBridge();
    EXPECT_NE(window(), 0u);
    EXPECT_EQ(status(), 0) << "a fresh MPD has no current song";
    EXPECT_EQ(caption(), QString());

    const struct
    {
        const char* command;
        qint32 status;
        QString caption;
    } steps[] = {
        {"play 1", 1, Captions[1]}, {"pause 1", 3, paused(1)},  {"pause 0", 1, Captions[1]},
        {"stop", 0, stopped(1)},    {"play 2", 1, Captions[2]}, {"clear", 0, QString()},
    };
    for (const auto& step : steps) {
        mpd.command(step.command);
        EXPECT_TRUE(waitFor([&] { return caption() == step.caption; }))
            << step.command << ": " << caption().toStdString();
        EXPECT_EQ(status(), step.status) << step.command;
    }
}

TEST_F(MpdPlayerTest, CaptionsOfUntaggedAndLongSongs)
{
    connectBridge();
    const struct
    {
        const char* file;
        QString caption;
    } songs[] = {
        {"extra/title only.ogg", QStringLiteral("6.  - Only a Title - Winamp [Stopped]")},
        {"extra/no tags.ogg", QStringLiteral("7. no tags - Winamp [Stopped]")},
        {"extra/long.ogg", QStringLiteral("8. ") + QString(100, u'A') + QStringLiteral(" - ") +
                               QString(254 - 3 - 103 - 19, u'T') +
                               QStringLiteral(" - Winamp [Stopped]")},
    };
    for (const auto& song : songs)
        mpd.command(QByteArray("add \"") + song.file + '"');
    for (int position = 5; position < 8; ++position) {
        mpd.command("command_list_begin\nplay " + QByteArray::number(position) +
                    "\nstop\ncommand_list_end");
        const QString expected = songs[position - 5].caption;
        EXPECT_TRUE(waitFor([&] { return caption() == expected; })) << caption().toStdString();
    }
}

TEST_F(MpdPlayerTest, StopAfterTrackStopsAtTheEndOnTheSongThatEnded)
{
    connectBridge();
    startOnMpd("play 1");
    EXPECT_EQ(send(StopAfterTrack), 0);
    EXPECT_EQ(status(), 1) << "the song plays on";

    PlayLog log(mpd.port());
    // MPD pauses at the start of the next song and stays there: a stop would reshuffle its
    // random order
    ASSERT_TRUE(waitFor([&] { return status() == 0; }));
    EXPECT_EQ(caption(), stopped(1)) << "the song that ended";
    EXPECT_TRUE(mpdShows("single", "0"));
    EXPECT_EQ(mpdState(), QStringLiteral("pause"));
    EXPECT_EQ(mpd.value("status", QStringLiteral("song")), QStringLiteral("2"));

    // the DJ's transition: the following song becomes current, then plays from its start
    send(Stop);
    send(Next);
    send(Stop);
    EXPECT_EQ(caption(), stopped(2));
    EXPECT_EQ(mpdState(), QStringLiteral("pause"));
    send(Play);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(caption(), Captions[2]);
    ASSERT_TRUE(waitFor([&] { return !log.titles.isEmpty(); }));
    EXPECT_EQ(log.titles, QStringList{QStringLiteral("Happy Summer")})
        << "nothing was played in between";
}

TEST_F(MpdPlayerTest, StopAfterTrackGivesBackRepeatAndSingleModes)
{
    connectBridge();
    mpd.command("repeat 1");
    startOnMpd("play 3");
    send(StopAfterTrack);
    EXPECT_TRUE(mpdShows("repeat", "0")) << "repeat would make MPD play the song again";
    ASSERT_TRUE(waitFor([&] { return status() == 0; }));
    EXPECT_EQ(caption(), stopped(3));
    EXPECT_TRUE(mpdShows("repeat", "1"));
    EXPECT_TRUE(mpdShows("single", "0"));

    // the user's own single mode stays as it was
    mpd.command("repeat 0");
    mpd.command("single 1");
    send(Play);
    send(StopAfterTrack);
    ASSERT_TRUE(waitFor([&] { return status() == 0; }));
    EXPECT_EQ(caption(), stopped(3));
    runEvents(100);
    EXPECT_EQ(mpd.value("status", QStringLiteral("single")), QStringLiteral("1"));

    // a stop in between ends the request and gives the modes back at once; MPD still shows
    // the stop from before until the bridge has carried out the play and the request
    mpd.command("single 0");
    mpd.command("repeat 1");
    send(Play);
    send(StopAfterTrack);
    // single on, never oneshot, which MPD 0.23 cannot read back from its state file
    ASSERT_TRUE(mpdShows("single", "1"));
    send(Stop);
    EXPECT_TRUE(mpdShows("state", "stop"));
    EXPECT_EQ(mpd.value("status", QStringLiteral("repeat")), QStringLiteral("1"));
    EXPECT_EQ(mpd.value("status", QStringLiteral("single")), QStringLiteral("0"));
}

TEST_F(MpdPlayerTest, NextWhileStoppedMovesSilentlyAndPlayStartsFromTheBeginning)
{
    connectBridge();
    PlayLog log(mpd.port());
    EXPECT_EQ(send(Next), 0);
    EXPECT_EQ(caption(), stopped(0)) << "without a current song, next makes the first current";
    send(Next);
    EXPECT_EQ(caption(), stopped(1));
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(mpdState(), QStringLiteral("stop"));

    send(Play);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(caption(), Captions[1]);
    ASSERT_TRUE(waitFor([&] { return mpdElapsed() >= 0.5; }));
    send(Pause);
    EXPECT_EQ(status(), 3);
    ASSERT_TRUE(mpdShows("state", "pause"));
    const double pausedAt = mpdElapsed();
    send(Pause);
    EXPECT_EQ(status(), 1) << "pause toggles";
    send(Play);
    EXPECT_TRUE(waitFor([&] { return mpdElapsed() < pausedAt; })) << "play starts the song again";

    send(Next);
    EXPECT_EQ(status(), 1) << "next while playing plays the next song";
    EXPECT_EQ(caption(), Captions[2]);
    ASSERT_TRUE(waitFor([&] { return log.titles.size() >= 2; }));
    send(Stop);
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(caption(), stopped(2));
    EXPECT_EQ(send(Visualisation), 0);
    EXPECT_EQ(status(), 0);
    runEvents(100);
    EXPECT_EQ(log.titles,
              (QStringList{QStringLiteral("Midnight Drive"), QStringLiteral("Happy Summer")}))
        << "the silent moves played nothing";
}

struct LoopCase
{
    const char* name;
    // MPD's options, and the entry it stands on, stopped, when the DJ starts
    QByteArrayList setup;
    // the caption's start once MPD stands there; empty: MPD stands on no entry
    QString standsOn;
    QStringList heard;
    // how many songs the DJ lets play; 0: until the player has nothing new
    int songs;
    // the songs come in MPD's own random order: each the one MPD named as next before it
    bool shuffled;
    // MPD's state at the end: stopped after the last song, or paused at the next one
    const char* endState;
};

void PrintTo(const LoopCase& test, std::ostream* out)
{
    *out << test.name;
}

class MpdDjLoopTest : public MpdPlayerTest, public ::testing::WithParamInterface<LoopCase>
{};

// The DJ's loop: at each stop, Stop, Next, Stop and read the caption; a new caption is a
// transition, after which the DJ plays the song and asks to stop after it.
TEST_P(MpdDjLoopTest, PlaysEverySongOnceInOrder)
{
    const LoopCase& test = GetParam();
    connectBridge();
    for (const QByteArray& line : test.setup)
        mpd.command(line);
    if (!test.standsOn.isEmpty()) {
        ASSERT_TRUE(waitFor([&] { return caption().startsWith(test.standsOn); }))
            << "the bridge has seen MPD stop on " << test.standsOn.toStdString();
    }
    PlayLog log(mpd.port());

    QStringList transitions;
    QString lastCaption = caption();
    for (;;) {
        ASSERT_TRUE(waitFor([&] { return status() == 0; }, 15000)) << caption().toStdString();
        ASSERT_LE(transitions.size(), 2 * PrivateMpd::SongCount) << "the queue never ends";
        send(Stop);
        send(Next);
        send(Stop);
        const QString current = caption();
        if (!current.contains(u'-') || current == lastCaption)
            break;
        lastCaption = current;
        transitions << current;
        send(Play);
        send(StopAfterTrack);
        if (test.songs > 0 && transitions.size() == test.songs) {
            ASSERT_TRUE(waitFor([&] { return status() == 0; }, 15000));
            break;
        }
    }
    ASSERT_TRUE(waitFor([&] { return log.titles.size() >= test.heard.size(); }));
    runEvents(300);
    QStringList heard = log.titles;
    if (test.shuffled) {
        for (int song = 1; song < heard.size(); ++song)
            EXPECT_EQ(heard[song], log.nextTitles[song - 1]) << "song " << song + 1;
        heard.sort();
    }
    EXPECT_EQ(heard, test.heard);
    EXPECT_EQ(transitions.size(), test.heard.size());
    EXPECT_EQ(status(), 0);
    EXPECT_TRUE(mpdShows("state", test.endState)) << mpdState().toStdString();
}

const QString OnTheThird = QStringLiteral("3. ");

INSTANTIATE_TEST_SUITE_P(
    Modes, MpdDjLoopTest,
    ::testing::Values(LoopCase{"Plain",
                               {},
                               {},
                               {"Rain Again", "Midnight Drive", "Happy Summer", "Love in the Rain",
                                "Northern Lights"},
                               0,
                               false,
                               "stop"},
                      // the queue wraps as Winamp's playlist does, and repeat survives every song
                      LoopCase{"Repeat",
                               {"repeat 1", "command_list_begin\nplay 2\nstop\ncommand_list_end"},
                               OnTheThird,
                               {"Love in the Rain", "Northern Lights", "Rain Again"},
                               3,
                               false,
                               "pause"},
                      // the songs that ended leave the queue
                      LoopCase{"Consume",
                               {"consume 1", "command_list_begin\nplay 2\nstop\ncommand_list_end"},
                               OnTheThird,
                               {"Love in the Rain", "Northern Lights"},
                               0,
                               false,
                               "stop"},
                      // every song once, in MPD's own shuffle (sorted here)
                      LoopCase{"Random",
                               {"random 1"},
                               {},
                               {"Happy Summer", "Love in the Rain", "Midnight Drive",
                                "Northern Lights", "Rain Again"},
                               0,
                               true,
                               "stop"}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(MpdPlayerTest, StaysStoppedAtTheEndOfTheQueue)
{
    connectBridge();
    startOnMpd("play 4");
    send(StopAfterTrack);
    ASSERT_TRUE(waitFor([&] { return status() == 0; }));
    EXPECT_EQ(caption(), stopped(4)) << "the song that ended";
    for (int tick = 0; tick < 3; ++tick) {
        send(Stop);
        send(Next);
        send(Stop);
        EXPECT_EQ(caption(), QString()) << "past the end: no song to move to";
    }
    runEvents(300);
    EXPECT_EQ(mpdState(), QStringLiteral("stop"));
    EXPECT_EQ(status(), 0);
}

TEST_F(MpdPlayerTest, WindowGoesWithMpdAndComesBack)
{
    connectBridge();
    startOnMpd("play 0");
    mpd.stop();
    ASSERT_TRUE(waitFor([&] { return window() == 0; }));
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(caption(), QString());
    EXPECT_FALSE(player->unreachableReason().isEmpty());

    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return window() != 0; }, 12000))
        << player->unreachableReason().toStdString();
    EXPECT_EQ(status(), 0);
    send(Next);
    EXPECT_EQ(caption(), stopped(0));
}

// MPD restarted in the middle of a song the DJ asked to stop after: it comes back from its
// state file with its queue, plays the song on, and still stops after it.
TEST_F(MpdPlayerTest, AnMpdRestartedMidSongKeepsItsQueueAndTheStopAfterTheSong)
{
    PrivateMpd restarting;
    restarting.keepState();
    // long enough to outlast the restart
    restarting.setSongSeconds(8);
    ASSERT_TRUE(restarting.start()) << restarting.error().toStdString();
    MpdPlayer bridge(addressOf(restarting));
    PlayerWindowAdapter bridgeWindow(table, bridge);
    ASSERT_TRUE(reaches(bridge)) << bridge.unreachableReason().toStdString();
    const auto shows = [&](const char* field, const char* value) {
        return waitFor([&] {
            return restarting.value("status", QString::fromLatin1(field)) == QLatin1String(value);
        });
    };
    restarting.command("play 1");
    ASSERT_TRUE(waitFor([&] { return status() == 1; }));
    send(StopAfterTrack);
    ASSERT_TRUE(shows("single", "1"));

    restarting.stop();
    ASSERT_TRUE(waitFor([&] { return window() == 0; }));
    ASSERT_TRUE(restarting.start()) << restarting.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return window() != 0; }, 12000))
        << bridge.unreachableReason().toStdString();
    EXPECT_EQ(restarting.value("status", QStringLiteral("playlistlength")), QStringLiteral("5"))
        << "the queue came back";
    EXPECT_TRUE(waitFor([&] { return caption() == Captions[1]; })) << caption().toStdString();
    EXPECT_TRUE(shows("single", "1")) << "the stop after the song still stands";

    ASSERT_TRUE(waitFor([&] { return status() == 0; }, 15000)) << caption().toStdString();
    EXPECT_EQ(caption(), stopped(1)) << "the song that ended";
    EXPECT_TRUE(shows("state", "pause"));
    EXPECT_TRUE(shows("single", "0")) << "given back after the border";
}

TEST_F(MpdPlayerTest, KeepsItsWindowWhenMpdDropsASilentClient)
{
    PrivateMpd strict;
    strict.setIdleTimeout(1);
    ASSERT_TRUE(strict.start()) << strict.error().toStdString();
    MpdPlayer quiet(addressOf(strict));
    PlayerWindowAdapter quietWindow(table, quiet);
    ASSERT_TRUE(reaches(quiet)) << quiet.unreachableReason().toStdString();
    const WindowHandle before = quietWindow.handle();
    runEvents(2500);
    send(Next);
    send(Play);
    EXPECT_EQ(quietWindow.handle(), before) << "the window never went away";
    EXPECT_EQ(caption(), Captions[0]);
    EXPECT_TRUE(waitFor([&] { return strict.value("status", QStringLiteral("state")) == "play"; }));
}

// How long the caller was kept waiting while the DJ's calls went to the bridge every 50 ms:
// the longest call, and the longest the event loop went without running a 10 ms timer.
struct Waits
{
    qint64 longestCallMs = 0;
    qint64 longestGapMs = 0;
};

Waits callRepeatedly(Player& bridge, int forMs)
{
    Waits waits;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        waits.longestGapMs = std::max(waits.longestGapMs, sinceTick.restart());
    });
    ticker.start(10);
    int round = 0;
    QTimer caller;
    QObject::connect(&caller, &QTimer::timeout, [&] {
        QElapsedTimer call;
        call.start();
        switch (round++ % 5) {
        case 0:
            bridge.play();
            break;
        case 1:
            bridge.stopAfterTrack();
            break;
        case 2:
            bridge.next();
            break;
        case 3:
            bridge.stop();
            break;
        default:
            (void)bridge.status();
            (void)bridge.entry();
        }
        waits.longestCallMs = std::max(waits.longestCallMs, call.elapsed());
    });
    caller.start(50);
    QEventLoop loop;
    QTimer::singleShot(forMs, &loop, &QEventLoop::quit);
    loop.exec();
    return waits;
}

// libmpdclient waits a second for a connection and two for an answer: on the caller's thread
// that froze the window
TEST_F(MpdPlayerTest, AStalledMpdNeverHoldsUpTheCaller)
{
    // a host that takes the connection and never says a word
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    {
        MpdPlayer mute(MpdAddress{silent.serverAddress().toString(), silent.serverPort(), {}});
        const Waits waits = callRepeatedly(mute, 3000);
        EXPECT_LT(waits.longestCallMs, 250) << "silent host";
        EXPECT_LT(waits.longestGapMs, 500) << "silent host";
        EXPECT_TRUE(mute.isSettled());
        EXPECT_FALSE(mute.isReachable());
        EXPECT_FALSE(mute.unreachableReason().isEmpty());
    }

    // MPD stopped in the middle of a song
    connectBridge();
    startOnMpd("play 0");
    const qint64 pid = mpd.pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    const Waits waits = callRepeatedly(*player, 4000);
    ::kill(pid_t(pid), SIGCONT);
    EXPECT_LT(waits.longestCallMs, 250) << "stopped MPD";
    EXPECT_LT(waits.longestGapMs, 500) << "stopped MPD";

    // once MPD goes on, the bridge follows it again
    ASSERT_TRUE(reaches(*player)) << player->unreachableReason().toStdString();
    send(Stop);
    send(Next);
    send(Play);
    EXPECT_TRUE(waitFor([&] { return status() == 1 && mpdState() == QStringLiteral("play"); }));
}

TEST_F(MpdPlayerTest, PasswordsAndSockets)
{
    PrivateMpd secured;
    secured.setPassword(QStringLiteral("s3cret"));
    ASSERT_TRUE(secured.start()) << secured.error().toStdString();
    const struct
    {
        const char* name;
        QString host;
        QString password;
        bool connects;
    } cases[] = {
        {"right password", secured.host(), QStringLiteral("s3cret"), true},
        {"right password, socket", secured.socketPath(), QStringLiteral("s3cret"), true},
        {"wrong password", secured.host(), QStringLiteral("wrong"), false},
        {"no password", secured.host(), QString(), false},
        {"nothing listens", QStringLiteral("/nonexistent/socket"), QString(), false},
    };
    for (const auto& test : cases) {
        MpdAddress where;
        where.host = test.host;
        where.port = secured.port();
        where.password = test.password;
        MpdPlayer secure(where);
        PlayerWindowAdapter secureWindow(table, secure);
        if (test.connects) {
            EXPECT_TRUE(reaches(secure)) << test.name;
        } else {
            waitFor([&] { return secure.isSettled(); });
        }
        EXPECT_EQ(secure.isReachable(), test.connects) << test.name;
        EXPECT_EQ(window() != 0, test.connects) << test.name;
        EXPECT_EQ(secure.unreachableReason().isEmpty(), test.connects)
            << test.name << ": " << secure.unreachableReason().toStdString();
        EXPECT_FALSE(secure.unreachableReason().contains(QStringLiteral("s3cret")))
            << "never the password";
        if (test.connects) {
            EXPECT_EQ(status(), 0) << test.name;
        }
        runEvents(50);
    }
    EXPECT_EQ(window(), 0u);
}

TEST_F(MpdPlayerTest, FadeStopLowersTheVolumeStopsAndRestoresIt)
{
    connectBridge();
    mpd.command("setvol 80");
    startOnMpd("play 0");
    send(FadeStop);
    ASSERT_TRUE(
        waitFor([&] { return mpd.value("status", QStringLiteral("volume")).toInt() < 40; }));
    EXPECT_EQ(mpdState(), QStringLiteral("play")) << "the fade plays while it lowers";
    ASSERT_TRUE(waitFor([&] { return mpdState() == QStringLiteral("stop"); }));
    EXPECT_TRUE(mpdShows("volume", "80")) << "the volume comes back once MPD has stopped";
    EXPECT_EQ(status(), 0);

    // a command during the fade ends it with the volume put back
    send(Play);
    send(FadeStop);
    ASSERT_TRUE(
        waitFor([&] { return mpd.value("status", QStringLiteral("volume")).toInt() < 70; }));
    send(Play);
    EXPECT_TRUE(mpdShows("volume", "80"));
    runEvents(300);
    EXPECT_EQ(mpd.value("status", QStringLiteral("volume")), QStringLiteral("80"));
    EXPECT_EQ(status(), 1);
}

TEST_F(MpdPlayerTest, CloseEndsMpdAndTheWindow)
{
    connectBridge();
    startOnMpd("play 0");
    EXPECT_EQ(table.sendMessage(window(), WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(window(), 0u);
    ASSERT_TRUE(waitFor([&] { return mpd.command("status").isEmpty(); }));
    runEvents(1200);
    EXPECT_EQ(window(), 0u) << "MPD stays gone";
}

TEST_F(MpdPlayerTest, LeavesTheTableWhenDestroyed)
{
    connectBridge();
    EXPECT_NE(window(), 0u);
    startOnMpd("play 0");
    send(StopAfterTrack);
    adapter.reset();
    player.reset();
    EXPECT_EQ(window(), 0u);
    EXPECT_EQ(mpd.value("status", QStringLiteral("single")), QStringLiteral("0"))
        << "the options it changed are given back";
}

} // namespace
