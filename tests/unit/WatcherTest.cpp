// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Watcher.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace {

// A player with a queue that behaves as the DJ expects: stop-after-track stops it at the end
// of the song, Next while stopped moves on without a sound.
class QueuePlayer : public ScriptedPlayer
{
public:
    explicit QueuePlayer(QStringList songs) : m_songs(std::move(songs))
    {
        onMessage([this](const Message& m) { return handle(m); });
        refresh();
    }
    void endSong()
    {
        if (m_stopAfterTrack) {
            m_status = 0;
        } else if (m_position + 1 < m_songs.size()) {
            ++m_position;
            ++played;
        } else {
            m_status = 0;
        }
        m_stopAfterTrack = false;
        refresh();
    }
    void startPlaying()
    {
        m_status = 1;
        ++played;
        refresh();
    }
    int played = 0;

private:
    qint32 handle(const Message& m)
    {
        if (m.message == WinampLink::WM_USER)
            return m_status;
        switch (m.wParam) {
        case WinampLink::CommandStopAfterTrack:
            m_stopAfterTrack = true;
            break;
        case WinampLink::CommandStop:
            m_status = 0;
            break;
        case WinampLink::CommandNext:
            if (m_position + 1 < m_songs.size())
                ++m_position;
            break;
        case WinampLink::CommandPlay:
            startPlaying();
            break;
        }
        refresh();
        return 0;
    }
    void refresh()
    {
        setCaption(QStringLiteral("%1. %2 - Winamp").arg(m_position + 1).arg(m_songs[m_position]));
    }

    QStringList m_songs;
    int m_position = 0;
    qint32 m_status = 0;
    bool m_stopAfterTrack = false;
};

class WatcherTest : public ::testing::Test
{
protected:
    WatcherTest()
    {
        LoadSettings(f.shared, f.services);
        f.shared.DjActive = true;
        f.shared.SettingsLoading = true;
    }

    DjFixture f;
    Watcher watcher{f.shared, f.services};
};

TEST_F(WatcherTest, WithoutAPlayerTheLabelsSaySoAndThePollSlowsDown)
{
    watcher.Timer1_Timer();
    EXPECT_FALSE(f.shared.SettingsLoading) << "the first tick ends the start-up phase";
    EXPECT_EQ(f.panel.text(QStringLiteral("Label2")), QStringLiteral("Winamp not running"));
    EXPECT_EQ(f.panel.text(QStringLiteral("Label4")), QStringLiteral("Winamp not running"));
    EXPECT_EQ(watcher.Timer1.interval(), 2000);
    EXPECT_TRUE(f.traceLines().size() == 2) << "no talk";
}

TEST_F(WatcherTest, ASongStartedByHandGetsAStopAfterTrackUnlessTheDjAskedAlready)
{
    QueuePlayer player({QStringLiteral("Nordlys - Harbour Lights")});
    f.players.add(player);
    player.startPlaying();
    watcher.Timer1_Timer();
    EXPECT_EQ(watcher.Timer1.interval(), 500);
    EXPECT_TRUE(watcher.Timer1.isActive());
    EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("Nordlys"));
    EXPECT_EQ(f.shared.Song.PreviousTitle, QStringLiteral("'Harbour Lights'"));
    EXPECT_EQ(player.commands(), QList<quint32>{WinampLink::CommandStopAfterTrack});

    // the same caption again is no change
    player.clear();
    watcher.Timer1_Timer();
    EXPECT_TRUE(player.commands().isEmpty());
}

TEST_F(WatcherTest, EveryTransitionIsTalkedAboutAndNoSongIsSkipped)
{
    const QStringList songs = {QStringLiteral("Nordlys - Harbour Lights"),
                               QStringLiteral("Mr. Blue - Rain Again"),
                               QStringLiteral("The Lanterns - Night Ferry")};
    QueuePlayer player(songs);
    f.players.add(player);
    player.startPlaying();
    watcher.Timer1_Timer(); // sees the first song, asks for a stop at its end
    for (int transition = 1; transition < songs.size(); ++transition) {
        player.endSong();
        watcher.Timer1_Timer(); // stopped: next, talk, play
        watcher.Timer1_Timer(); // playing: the caption change is absorbed
    }
    player.endSong();
    watcher.Timer1_Timer(); // the end of the queue: stopped on the last song
    EXPECT_EQ(player.played, 3);

    const QStringList speeches = f.traceLines().filter(QStringLiteral("Speak\t"));
    ASSERT_EQ(speeches.size(), 2) << f.traceLines().join(u'|').toStdString();
    EXPECT_EQ(speeches[0], QStringLiteral("Speak\tThis song is 'Rain Again' by Mr. Blue."));
    EXPECT_EQ(speeches[1], QStringLiteral("Speak\tThis song is 'Night Ferry' by The Lanterns."));
}

TEST_F(WatcherTest, ATestWithoutAPlayerTalksAboutSomeone)
{
    f.shared.TestRequested = true;
    f.panel.setChecked(QStringLiteral("Option3"), true);
    watcher.Timer1_Timer();
    EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("Someone"));
    EXPECT_FALSE(f.shared.TestRequested);
    EXPECT_TRUE(
        f.traceLines().contains(QStringLiteral("Speak\tThis song is Some song by Someone.")));
}

TEST_F(WatcherTest, APlayerChangeTicksAtOnceOnlyWhileTheTimerRuns)
{
    QueuePlayer player({QStringLiteral("Nordlys - Harbour Lights")});
    f.players.add(player);
    player.startPlaying();
    watcher.playerChanged();
    EXPECT_TRUE(player.commands().isEmpty()) << "Timer1 is off: the DJ is not running";
    watcher.Timer1.start();
    watcher.playerChanged();
    EXPECT_EQ(player.commands(), QList<quint32>{WinampLink::CommandStopAfterTrack});
}

} // namespace
