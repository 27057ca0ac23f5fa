// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MissingPiece.h"
#include "support/MixtalkRun.h"
#include "support/PrivateMpd.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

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

TEST(DjLoop, EveryTransitionIsSpokenAndEverySongPlaysOnceInOrder)
{
    if (const QString why = PrivateMpd::unavailable(); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateMpd mpd;
    ASSERT_TRUE(mpd.start()) << mpd.error().toStdString();

    MixtalkRun run;
    followWithSequentialComments(run, mpd);
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
        << run.standardError().toStdString();
    // the DJ starts a stopped player itself, announcing its first song

    // Follow MPD until it has been stopped for a while after the last song.
    QList<int> played;
    QDeadlineTimer deadline(120000);
    int stoppedPolls = 0;
    while (!deadline.hasExpired() && stoppedPolls < 40) {
        const int position = playingPosition(mpd);
        if (position > 0 && (played.isEmpty() || played.last() != position))
            played.append(position);
        const bool afterLast = !played.isEmpty() && played.last() == PrivateMpd::SongCount;
        stoppedPolls = afterLast && position == 0 ? stoppedPolls + 1 : 0;
        QThread::msleep(50);
    }
    EXPECT_EQ(played, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(mpd.value("status", QStringLiteral("state")), QStringLiteral("stop"))
        << "stays stopped after the last song";

    EXPECT_EQ(run.speeches(),
              (QStringList{
                  QStringLiteral("This song is 'Rain Again' by Mr. Blue."), // no previous song yet
                  QStringLiteral("B: 'Midnight Drive' by The Night Owls after 'Rain Again'"),
                  QStringLiteral("A: 'Happy Summer' by Sunny Day after 'Midnight Drive'"),
                  QStringLiteral("B: 'Love in the Rain' by DJ Ivory after 'Happy Summer'"),
                  QStringLiteral("A: 'Northern Lights' by Lena Frost after 'Love in the Rain'"),
              }));

    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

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
