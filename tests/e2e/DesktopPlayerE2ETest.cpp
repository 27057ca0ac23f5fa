// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MissingPiece.h"
#include "support/MixtalkRun.h"
#include "support/PrivateDesktopPlayer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList Titles = {QStringLiteral("Rain Again"), QStringLiteral("Midnight Drive"),
                            QStringLiteral("Happy Summer"), QStringLiteral("Love in the Rain")};
const QStringList Files = {QStringLiteral("01.ogg"), QStringLiteral("02.ogg"),
                           QStringLiteral("03.ogg"), QStringLiteral("04.ogg")};

// polls the player from outside until the condition holds or the time is up
bool eventually(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

struct DesktopCase
{
    const char* player;
    // the player waits, paused, until the listener presses its play button as soon as Mixtalk
    // follows it; the DJ talks before every later song
    bool listenerStarts;
    // Audacious stands on its first entry, as after a start of its own, instead of before it
    bool onFirstEntry;
    const char* name;
};

void PrintTo(const DesktopCase& test, std::ostream* out)
{
    *out << test.name;
}

class DesktopPlayerLoop : public ::testing::TestWithParam<DesktopCase>
{};

// The whole DJ loop over a real desktop player on a private bus: every transition spoken in
// order, every song played once and in order, and the player stopped after the last.
TEST_P(DesktopPlayerLoop, EveryTransitionIsSpokenAndEverySongPlaysOnceInOrder)
{
    const DesktopCase& test = GetParam();
    const QString name = QString::fromLatin1(test.player);
    if (const QString why = PrivateDesktopPlayer::unavailable(name); !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateDesktopPlayer player(name);
    ASSERT_TRUE(player.start()) << player.error().toStdString();
    if (test.onFirstEntry)
        player.standOn(0);

    MixtalkRun run;
    run.environment().insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), player.busAddress());
    run.environment().insert(QStringLiteral("MIXTALK_PLAYER"), QStringLiteral("mpris:") + name);
    run.speakTwoCommentsInTurn();
    run.start();
    ASSERT_TRUE(run.waitForTrace(QStringLiteral("LanguageID")))
        << run.standardError().toStdString();
    ASSERT_TRUE(run.waitForStandardError(QStringLiteral("following")))
        << run.standardError().toStdString();
    if (test.listenerStarts)
        player.command(QStringLiteral("Play"));

    QStringList played;
    QDeadlineTimer deadline(120000);
    int stoppedPolls = 0;
    while (!deadline.hasExpired() && stoppedPolls < 40) {
        const bool playing = player.playbackStatus() == u"Playing";
        const QString file = playing ? player.file() : QString();
        if (playing && !file.isEmpty() && (played.isEmpty() || played.last() != file))
            played.append(file);
        const bool afterLast = !played.isEmpty() && played.last() == Files.last();
        stoppedPolls = afterLast && !playing ? stoppedPolls + 1 : 0;
        QThread::msleep(50);
    }
    EXPECT_EQ(played, Files);
    EXPECT_NE(player.playbackStatus(), QStringLiteral("Playing")) << "stays stopped at the end";

    // a talk before every song the DJ started, each about its song
    const QStringList said = run.speeches();
    const QStringList announced = Titles.mid(test.listenerStarts ? 1 : 0);
    ASSERT_EQ(said.size(), announced.size()) << said.join(u'|').toStdString();
    for (qsizetype i = 0; i < said.size(); ++i)
        EXPECT_TRUE(said[i].contains(u'\'' + announced[i] + u'\'')) << said[i].toStdString();
    if (said.size() > 1) {
        EXPECT_TRUE(said[1].contains(QStringLiteral("after '") + announced[0] + u'\''))
            << said[1].toStdString();
    }

    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

TEST(DesktopPlayer, WithoutAChoiceTheFirstMprisPlayerIsFollowedWhenNoMpdAnswers)
{
    if (const QString why = PrivateDesktopPlayer::unavailable(QStringLiteral("audacious"));
        !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    PrivateDesktopPlayer player(QStringLiteral("audacious"));
    ASSERT_TRUE(player.start()) << player.error().toStdString();
    MixtalkRun run;
    run.environment().insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), player.busAddress());
    run.environment().remove(QStringLiteral("MIXTALK_PLAYER"));
    // nothing listens there
    run.environment().insert(QStringLiteral("MPD_HOST"), QStringLiteral("127.0.0.1"));
    run.environment().insert(QStringLiteral("MPD_PORT"), QStringLiteral("1"));
    run.start();
    EXPECT_TRUE(run.waitForStandardError(QStringLiteral("following Audacious")))
        << run.standardError().toStdString();
    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
}

TEST(DesktopPlayer, ATerminationMidSongLeavesAudaciousWithoutTheStopAfterTheDjSet)
{
    if (const QString why = PrivateDesktopPlayer::unavailable(QStringLiteral("audacious"));
        !why.isEmpty())
        SKIP_FOR_MISSING_PIECE(why.toStdString());
    // a song long enough to be mid-song whenever the signal comes
    PrivateDesktopPlayer player(QStringLiteral("audacious"), 60);
    ASSERT_TRUE(player.start()) << player.error().toStdString();
    MixtalkRun run;
    run.environment().insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), player.busAddress());
    run.environment().insert(QStringLiteral("MIXTALK_PLAYER"), QStringLiteral("mpris:audacious"));
    run.speakTwoCommentsInTurn();
    run.start();
    ASSERT_TRUE(run.waitForStandardError(QStringLiteral("following")))
        << run.standardError().toStdString();
    ASSERT_TRUE(eventually([&] {
        return player.playbackStatus() == u"Playing" && player.stopsAfterSong();
    })) << run.standardError().toStdString();

    run.terminate();
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_FALSE(player.stopsAfterSong());
}

INSTANTIATE_TEST_SUITE_P(
    Players, DesktopPlayerLoop,
    ::testing::Values(DesktopCase{"audacious", false, false, "audacious"},
                      DesktopCase{"audacious", true, true, "audaciousStartedByTheListener"},
                      DesktopCase{"mpv", true, false, "mpvStartedByTheListener"}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

} // namespace
