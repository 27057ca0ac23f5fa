// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MissingPiece.h"
#include "support/MixtalkRun.h"
#include "support/PrivateMpd.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The song MPD is playing now, as its queue position from 1; 0 while it is not playing.
int playingPosition(const PrivateMpd& mpd)
{
    if (mpd.value("status", QStringLiteral("state")) != u"play")
        return 0;
    return mpd.value("status", QStringLiteral("song")).toInt() + 1;
}

// The program follows the private MPD and speaks the two test comments in turn.
void followWithSequentialComments(MixtalkRun& run, const PrivateMpd& mpd)
{
    run.environment().insert(QStringLiteral("MIXTALK_PLAYER"),
                             QStringLiteral("mpd://127.0.0.1:%1").arg(mpd.port()));
    run.speakTwoCommentsInTurn();
}

// The artist and title of the song at a queue position from 1.
struct Song
{
    QString artist;
    QString title;
};

Song songAt(int position)
{
    static const Song songs[PrivateMpd::SongCount] = {
        {QStringLiteral("Mr. Blue"), QStringLiteral("Rain Again")},
        {QStringLiteral("The Night Owls"), QStringLiteral("Midnight Drive")},
        {QStringLiteral("Sunny Day"), QStringLiteral("Happy Summer")},
        {QStringLiteral("DJ Ivory"), QStringLiteral("Love in the Rain")},
        {QStringLiteral("Lena Frost"), QStringLiteral("Northern Lights")},
    };
    return songs[position - 1];
}

// What the DJ says at each transition of the songs played, with the two comments in turn.
QStringList speechesFor(const QList<int>& played)
{
    QStringList speeches;
    for (int i = 0; i < played.size(); ++i) {
        const Song song = songAt(played[i]);
        if (i == 0) {
            // no previous song yet
            speeches << QStringLiteral("This song is '%1' by %2.").arg(song.title, song.artist);
            continue;
        }
        speeches << QStringLiteral("%1: '%2' by %3 after '%4'")
                        .arg(QChar(i % 2 == 1 ? u'B' : u'A'))
                        .arg(song.title, song.artist, songAt(played[i - 1]).title);
    }
    return speeches;
}

// MPD's play modes as the listener set them, and what happens to MPD while the DJ follows it.
struct LoopCase
{
    const char* name;
    QByteArrayList setup;
    // the songs come in MPD's own shuffle rather than in queue order
    bool shuffled;
    // MPD is ended and started again from its state file in the middle of the second song
    bool restartMidSong;
};

void PrintTo(const LoopCase& test, std::ostream* out)
{
    *out << test.name;
}

class DjLoopThroughTheQueue : public ::testing::TestWithParam<LoopCase>
{};

TEST_P(DjLoopThroughTheQueue, EveryTransitionIsSpokenAndEverySongPlaysOnce)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    const LoopCase& test = GetParam();
    PrivateMpd mpd;
    if (test.restartMidSong) {
        mpd.keepState();
        mpd.setSongSeconds(6); // the restart fits in the song
    }
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    for (const QByteArray& line : test.setup)
        mpd.command(line);

    MixtalkRun run;
    followWithSequentialComments(run, mpd);
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
        << run.standardError().toStdString();
    // the DJ starts a stopped player itself, announcing its first song

    // Follow MPD until it has been stopped for a while after its fifth song.
    QList<int> played;
    bool restarted = false;
    QDeadlineTimer deadline(180000);
    int stoppedPolls = 0;
    while (!deadline.hasExpired() && stoppedPolls < 40) {
        const int position = playingPosition(mpd);
        if (position > 0 && (played.isEmpty() || played.last() != position))
            played.append(position);
        if (test.restartMidSong && !restarted && played.size() == 2 &&
            mpd.value("status", QStringLiteral("elapsed")).toDouble() >= 1.0) {
            mpd.stop();
            ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
            ASSERT_EQ(mpd.value("status", QStringLiteral("playlistlength")), QStringLiteral("5"))
                << "MPD came back with its queue";
            restarted = true;
        }
        const bool afterLast = played.size() >= PrivateMpd::SongCount;
        stoppedPolls = afterLast && position == 0 ? stoppedPolls + 1 : 0;
        QThread::msleep(50);
    }
    EXPECT_EQ(restarted, test.restartMidSong);
    QList<int> inQueueOrder = played;
    if (test.shuffled)
        std::sort(inQueueOrder.begin(), inQueueOrder.end());
    EXPECT_EQ(inQueueOrder, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(mpd.value("status", QStringLiteral("state")), QStringLiteral("stop"))
        << "stays stopped after the last song";
    EXPECT_EQ(run.speeches(), speechesFor(played));

    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

// A restarted MPD shuffles its queue afresh, so a restart under random mode is no case here.
INSTANTIATE_TEST_SUITE_P(
    ModesAndActions, DjLoopThroughTheQueue,
    ::testing::Values(LoopCase{"InOrder", {}, false, false},
                      LoopCase{"Random", {"random 1"}, true, false},
                      LoopCase{"InOrderWithMpdRestartedMidSong", {}, false, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Killed while it had MPD stop after the song, Mixtalk left the user's repeat off; the next
// start puts it back, and a tidy end leaves it as the user had it.
TEST(DjLoop, AStartAfterACrashPutsBackTheRepeatItTookAway)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateMpd mpd;
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    mpd.command("repeat 1");
    const auto repeat = [&mpd] { return mpd.value("status", QStringLiteral("repeat")); };
    const auto waitForRepeat = [&](const QString& wanted) {
        const QDeadlineTimer deadline(20000);
        while (repeat() != wanted && !deadline.hasExpired())
            QThread::msleep(50);
        return repeat() == wanted;
    };

    MixtalkRun run;
    followWithSequentialComments(run, mpd);
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));
    ASSERT_TRUE(waitForRepeat(QStringLiteral("0"))) << "stop-after-track turns repeat off";
    run.terminate(SIGKILL);
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(repeat(), QStringLiteral("0")) << "what the crash left";

    mpd.command("stop");
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));
    run.process().waitForFinished(1500);
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_TRUE(waitForRepeat(QStringLiteral("1")));
}

TEST(DjLoop, APlayerThatGoesAwayMidTalkIsPickedUpAgainWhenItReturns)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateMpd mpd;
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();

    MixtalkRun run;
    followWithSequentialComments(run, mpd);
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")));

    // the first transition's talk is under way when the player disappears
    QDeadlineTimer deadline(30000);
    while (run.speeches().isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(run.speeches().size(), 1);
    mpd.stop();
    QThread::msleep(3000);
    ASSERT_EQ(run.process().state(), QProcess::Running) << run.standardError().toStdString();

    // back again: the DJ follows the new queue from its start
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    // the bridge finds it again and the DJ starts the new queue itself
    deadline = QDeadlineTimer(60000);
    while (run.speeches().size() < 2 && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_GE(run.speeches().size(), 2) << run.trace().join(u'|').toStdString();

    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

TEST(DjLoop, QuittingWhileTheDjTalksLeavesThePlayerStoppedOrClosedWhenAsked)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    for (const bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose ? "Auto Open/Close ticked" : "Auto Open/Close not ticked");
        PrivateMpd mpd;
        ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
        MixtalkRun run;
        followWithSequentialComments(run, mpd);
        run.writeHive(QStringLiteral("HKEY_CURRENT_USER"),
                      QByteArray("[HKEY_CURRENT_USER\\SOFTWARE\\Corvid Softworks\\Mixtalk]\r\n"
                                 "\"WaveVolUp\"=\"0\"\r\n\"AutoLoadWinamp\"=\"") +
                          (autoClose ? "1" : "0") + "\"\r\n");
        run.start();
        QDeadlineTimer deadline(30000);
        while (run.speeches().isEmpty() && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_EQ(run.speeches().size(), 1) << run.standardError().toStdString();
        run.terminate(); // while the first song's introduction is spoken
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 0);

        QThread::msleep(2000);
        if (autoClose) {
            EXPECT_TRUE(mpd.command("status").isEmpty()) << "closed with Mixtalk";
        } else {
            EXPECT_EQ(mpd.value("status", QStringLiteral("state")), QStringLiteral("stop"))
                << "nothing starts the music once Mixtalk is gone";
        }
    }
}

TEST(DjLoop, APlayerThatAnswersNeedsNoProgramOnThisMachine)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateMpd mpd;
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();
    MixtalkRun run;
    // as for an MPD on another machine: no player program here, so no entry is recorded
    run.withoutPlayers();
    followWithSequentialComments(run, mpd);
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
        << run.standardError().toStdString();
    EXPECT_FALSE(run.standardError().contains(QStringLiteral("Winamp Not Found")));
    QDeadlineTimer deadline(30000);
    while (run.speeches().isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(run.speeches().size(), 1) << "the DJ follows it";
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

} // namespace
