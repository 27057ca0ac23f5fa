// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/MprisPlayer.h"
#include "platform/players/mpris/MprisMetadata.h"
#include "support/MissingPiece.h"
#include "support/PlayerWindowTest.h"
#include "support/PrivateDesktopPlayer.h"
#include "support/ScriptedMprisPlayer.h"

#include <QDBusMessage>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MprisMetadataTest, ReadsTheSongAndTellsTracksApart)
{
    const QVariantMap metadata{
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("xesam:title"), QStringLiteral("Title")},
        {QStringLiteral("xesam:url"), QStringLiteral("file:///music/01.ogg")},
        {QStringLiteral("mpris:trackid"), QStringLiteral("/org/mpris/MediaPlayer2/Track/1")}};
    EXPECT_EQ(MprisMetadata::song(metadata),
              (SongTags{QStringLiteral("A, B"), QStringLiteral("Title"),
                        QStringLiteral("file:///music/01.ogg")}));
    EXPECT_EQ(MprisMetadata::trackId(metadata), QStringLiteral("/org/mpris/MediaPlayer2/Track/1"));
    EXPECT_FALSE(MprisMetadata::identity(metadata).isEmpty());
    // the ids that mean no track at all
    for (const char* none : {"/org/mpris/MediaPlayer2/TrackList/NoTrack", "/noplaylist"}) {
        const QVariantMap empty{{QStringLiteral("mpris:trackid"), QString::fromLatin1(none)}};
        EXPECT_TRUE(MprisMetadata::identity(empty).isEmpty()) << none;
    }
    EXPECT_TRUE(MprisMetadata::identity({}).isEmpty());
}

// An MPRIS bridge behind its window, on a private bus of the test's.
class MprisBridgeTest : public PlayerWindowTest
{
protected:
    void TearDown() override
    {
        PlayerWindowTest::TearDown();
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("bridge"));
    }

    void connectTo(const QString& busAddress)
    {
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(busAddress, QStringLiteral("bridge")));
    }
    // the bridge following the player of that name on the bus
    MprisPlayer* follow(const QString& wanted)
    {
        auto bridge = std::make_unique<MprisPlayer>(wanted, *bus);
        MprisPlayer* followed = bridge.get();
        attach(std::move(bridge));
        return followed;
    }

    std::unique_ptr<QDBusConnection> bus;
};

class MprisPlayerTest : public MprisBridgeTest
{
protected:
    void SetUp() override
    {
        if (const QString why = PrivateDesktopPlayer::unavailable(QStringLiteral("audacious"));
            !why.isEmpty())
            SKIP_FOR_MISSING_PIECE(why.toStdString());
        ASSERT_TRUE(audacious.start()) << audacious.error().toStdString();
        connectTo(audacious.busAddress());
    }

    // the entry under Audacious's own cursor, from its own interface
    int audaciousPosition()
    {
        const QDBusMessage reply = bus->call(QDBusMessage::createMethodCall(
            QStringLiteral("org.atheme.audacious"), QStringLiteral("/org/atheme/audacious"),
            QStringLiteral("org.atheme.audacious"), QStringLiteral("Position")));
        return reply.arguments().isEmpty() ? -2 : int(reply.arguments().constFirst().toUInt());
    }

    PrivateDesktopPlayer audacious{QStringLiteral("audacious")};
    MprisPlayer* mpris = nullptr;
};

TEST_F(MprisPlayerTest, FollowsAudaciousAndDrivesItAsTheDjNeeds)
{
    mpris = follow(QStringLiteral("audacious"));
    ASSERT_TRUE(waitFor([&] { return window() != 0; })) << mpris->unreachableReason().toStdString();
    EXPECT_EQ(mpris->name(), QStringLiteral("Audacious"));
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(caption(), QString()) << "stopped before the first entry";

    // the DJ's first transition: the first entry, silently, then played from its start
    send(Stop);
    send(Next);
    send(Stop);
    ASSERT_TRUE(waitFor([&] { return audaciousPosition() == 0; }));
    EXPECT_EQ(caption(), QStringLiteral("1. Mr. Blue - Rain Again - Winamp [Stopped]"));
    EXPECT_EQ(audacious.playbackStatus(), QStringLiteral("Stopped")) << "no sound";
    send(Play);
    send(StopAfterTrack);
    ASSERT_TRUE(waitFor([&] { return audacious.playbackStatus() == u"Playing"; }));
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(caption(), QStringLiteral("1. Mr. Blue - Rain Again - Winamp"));

    // at its end Audacious stops by itself; the window shows the song that ended
    ASSERT_TRUE(waitFor([&] { return status() == 0; }, 8000));
    EXPECT_EQ(caption(), QStringLiteral("1. Mr. Blue - Rain Again - Winamp [Stopped]"));
    send(Stop);
    send(Next);
    send(Stop);
    EXPECT_EQ(caption(), QStringLiteral("2. The Night Owls - Midnight Drive - Winamp [Stopped]"));
    EXPECT_EQ(audacious.playbackStatus(), QStringLiteral("Stopped"));
}

TEST_F(MprisPlayerTest, TheStopAfterItSwitchedOnIsOffOnceTheBridgeIsGone)
{
    mpris = follow(QStringLiteral("audacious"));
    ASSERT_TRUE(waitFor([&] { return window() != 0; }));
    send(Play);
    send(StopAfterTrack);
    ASSERT_TRUE(waitFor([&] { return audacious.stopsAfterSong(); }));
    adapter.reset();
    player.reset();
    EXPECT_FALSE(audacious.stopsAfterSong()) << "left on in the listener's player";
    EXPECT_EQ(audacious.playbackStatus(), QStringLiteral("Playing"));
}

TEST_F(MprisPlayerTest, APlayerThatHangsOrLeavesIsNotRunningWithItsReason)
{
    mpris = follow(QStringLiteral("audacious"));
    ASSERT_TRUE(waitFor([&] { return window() != 0; }));

    audacious.freeze(true);
    send(Next); // a command that gets no answer
    ASSERT_TRUE(waitFor([&] { return window() == 0; }, 15000));
    EXPECT_TRUE(mpris->unreachableReason().contains(QStringLiteral("does not answer")))
        << mpris->unreachableReason().toStdString();
    audacious.freeze(false);
    ASSERT_TRUE(waitFor([&] { return window() != 0; }, 15000)) << "answers again";

    // it quits
    bus->call(QDBusMessage::createMethodCall(
        QStringLiteral("org.atheme.audacious"), QStringLiteral("/org/atheme/audacious"),
        QStringLiteral("org.atheme.audacious"), QStringLiteral("Quit")));
    ASSERT_TRUE(waitFor([&] { return window() == 0; }));
    EXPECT_FALSE(mpris->unreachableReason().isEmpty());
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(caption(), QString());
}

TEST_F(MprisPlayerTest, AnyPlayerFollowsTheFirstOnTheBusAndTheNextWhenItLeaves)
{
    if (const QString why = PrivateDesktopPlayer::unavailable(QStringLiteral("mpv"));
        !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    mpris = follow(QString());
    ASSERT_TRUE(waitFor([&] { return window() != 0; }));
    EXPECT_EQ(mpris->service(), QStringLiteral("org.mpris.MediaPlayer2.audacious"));

    // a second player appears: the DJ stays with the one it follows
    PrivateDesktopPlayer mpv(QStringLiteral("mpv"));
    ASSERT_TRUE(mpv.start(audacious.busAddress())) << mpv.error().toStdString();
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(mpris->service(), QStringLiteral("org.mpris.MediaPlayer2.audacious"));

    // it leaves: the other one is followed, paused on its first song
    bus->call(QDBusMessage::createMethodCall(
        QStringLiteral("org.atheme.audacious"), QStringLiteral("/org/atheme/audacious"),
        QStringLiteral("org.atheme.audacious"), QStringLiteral("Quit")));
    ASSERT_TRUE(waitFor(
        [&] { return mpris->service() == u"org.mpris.MediaPlayer2.mpv" && window() != 0; }));
    EXPECT_EQ(status(), 3);
    EXPECT_EQ(caption(), QStringLiteral("1. Mr. Blue - Rain Again - Winamp [Paused]"));
}

class ScriptedMprisTest : public MprisBridgeTest
{
protected:
    void TearDown() override
    {
        MprisBridgeTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("scripted"));
    }
};

// Strawberry shows the new song before it says it plays: the DJ's turn that comes in between
// stays on that song instead of moving past it.
TEST_F(ScriptedMprisTest, ASongShownBeforeItsPlayIsNotSkipped)
{
    // mpv only for a private bus to share
    if (const QString why = PrivateDesktopPlayer::unavailable(QStringLiteral("mpv"));
        !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateDesktopPlayer busHolder(QStringLiteral("mpv"));
    ASSERT_TRUE(busHolder.start()) << busHolder.error().toStdString();
    ScriptedMprisPlayer strawberry(
        QDBusConnection::connectToBus(busHolder.busAddress(), QStringLiteral("scripted")),
        QStringLiteral("strawberry"));
    connectTo(busHolder.busAddress());
    follow(QStringLiteral("strawberry"));
    ASSERT_TRUE(waitFor([&] { return window() != 0; }));

    // Play pressed in the player: the song first, then the playing
    strawberry.showTrack(QStringLiteral("Mr. Blue"), QStringLiteral("Rain Again"));
    const QString song = QStringLiteral("1. Mr. Blue - Rain Again - Winamp");
    ASSERT_TRUE(waitFor([&] { return caption() == song + QStringLiteral(" [Stopped]"); }));
    send(Stop);
    send(Next);
    send(Stop);
    EXPECT_EQ(caption().toStdString(), (song + QStringLiteral(" [Stopped]")).toStdString());
    strawberry.showStatus(QStringLiteral("Playing"));
    ASSERT_TRUE(waitFor([&] { return status() == 1; }));
    EXPECT_EQ(caption().toStdString(), song.toStdString());
    EXPECT_FALSE(strawberry.commands().contains(QStringLiteral("Next")))
        << strawberry.commands().join(u' ').toStdString();
}

// A button pressed in the player itself while the DJ has it stop after the song.
struct ListenerCase
{
    const char* player;
    // the player has a stop-after of its own, which the DJ switches on
    bool ownStopAfter;
    // the MPRIS command the listener gives
    const char* command;
    // the window's caption once the player has gone on: it plays that song to its end
    const char* caption;
};

void PrintTo(const ListenerCase& test, std::ostream* out)
{
    *out << test.player << " " << test.command;
}

class MprisListenerTest : public MprisBridgeTest, public ::testing::WithParamInterface<ListenerCase>
{};

TEST_P(MprisListenerTest, ASkipMidSongPlaysOnAndStopsAtTheEndOfTheNewSong)
{
    const ListenerCase& test = GetParam();
    const QString name = QString::fromLatin1(test.player);
    if (const QString why = PrivateDesktopPlayer::unavailable(name); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    // long enough that a skip comes well before the end
    PrivateDesktopPlayer desktop(name, 4);
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    connectTo(desktop.busAddress());
    follow(name);
    ASSERT_TRUE(waitFor([&] { return window() != 0; }));

    send(Play);
    send(StopAfterTrack);
    ASSERT_TRUE(waitFor([&] {
        return desktop.playbackStatus() == u"Playing" && desktop.file().startsWith(u"01") &&
               desktop.stopsAfterSong() == test.ownStopAfter;
    }));
    desktop.command(QString::fromLatin1(test.command));

    const QString song = QString::fromLatin1(test.caption);
    ASSERT_TRUE(waitFor([&] { return status() == 1 && caption() == song; }))
        << "shows " << caption().toStdString();
    ASSERT_TRUE(waitFor([&] { return status() != 1 || caption() != song; }, 15000));
    EXPECT_EQ(caption().toStdString(), (song + QStringLiteral(" [Stopped]")).toStdString());
    EXPECT_TRUE(waitFor([&] { return desktop.playbackStatus() != u"Playing"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Players, MprisListenerTest,
    ::testing::Values(
        ListenerCase{"audacious", true, "Next", "2. The Night Owls - Midnight Drive - Winamp"},
        ListenerCase{"mpv", false, "Next", "2. The Night Owls - Midnight Drive - Winamp"}),
    [](const ::testing::TestParamInfo<ListenerCase>& info) {
        return std::string(info.param.player) + info.param.command;
    });

} // namespace
