// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/Sift.h"
#include "support/DjFixture.h"
#include "support/SteppingClock.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The sentence Sift falls back to for the fixture's current song, in the form FallbackAnnouncement
// gives: title, then artist.
const QString Fallback = QStringLiteral("This song is 'Rain Again' by Mr. Blue.");

class SiftTest : public ::testing::Test
{
protected:
    SiftTest()
    {
        SongState& song = f.shared.Song;
        song.CurrentArtist = QStringLiteral("Mr. Blue");
        song.CurrentTitle = QStringLiteral("'Rain Again'");
        song.PreviousArtist = QStringLiteral("Nordlys");
        song.PreviousTitle = QStringLiteral("'Harbour Lights'");
        f.shared.Settings.VipName = QStringLiteral("You");
        f.shared.Settings.StationName = QStringLiteral("Radio Corvid");
        f.shared.Settings.DjName = QStringLiteral("Peedy");
        f.shared.SpokenAnimation = QStringLiteral("Wave");
        // At 15:05 the #Time variable reads "3 O5".
        f.clock.setTimeOfDay(QTime(15, 5));
    }

    DjFixture f;
};

struct SiftCase
{
    const char* name;
    QString text;
    // Changes the shared state before Sift runs; null when the fixture's state is used as is.
    std::function<void(Module1&)> situation;
    QString result;
    QString animation; // as left after Sift; "Wave" when untouched
};

TEST_F(SiftTest, VariablesAreExpandedInTheirOrder)
{
    const auto noPrevious = [](Module1& shared) {
        shared.Song.PreviousArtist.clear();
        shared.Song.PreviousTitle.clear();
    };
    // The results fit an expansion order of PrevArtist, PrevTitle, Artist, Title, VIP, Station,
    // DJname, Time, with Blank clearing the text and a missing previous song giving the fallback
    // sentence and the RestPose animation.
    const SiftCase cases[] = {
        {"any letter case", QStringLiteral("Hi #vip, that was #PrevTitle"), nullptr,
         QStringLiteral("Hi You, that was 'Harbour Lights'"), QStringLiteral("Wave")},
        {"every variable",
         QStringLiteral("#PrevArtist #PrevTitle #Artist #Title #VIP #Station #DJname #Time"),
         nullptr,
         QStringLiteral("Nordlys 'Harbour Lights' Mr. Blue 'Rain Again' You Radio Corvid Peedy 3 "
                        "O5"),
         QStringLiteral("Wave")},
        {"longer names first", QStringLiteral("#PREVARTIST then #artist"), nullptr,
         QStringLiteral("Nordlys then Mr. Blue"), QStringLiteral("Wave")},
        {"every occurrence", QStringLiteral("#Time, #Time, #DJNAME #djname"), nullptr,
         QStringLiteral("3 O5, 3 O5, Peedy Peedy"), QStringLiteral("Wave")},
        {"#Blank silences everything", QStringLiteral("Hello #VIP #blank #Title"), nullptr,
         QString(), QString()},
        {"the current song needs no previous one", QStringLiteral("Up next, #Title"), noPrevious,
         QStringLiteral("Up next, 'Rain Again'"), QStringLiteral("Wave")},
        {"no previous artist", QStringLiteral("#PrevArtist again"), noPrevious, Fallback,
         QStringLiteral("RestPose")},
        {"no previous title", QStringLiteral("That was #prevtitle"), noPrevious, Fallback,
         QStringLiteral("RestPose")},
        {"a text without variables", QStringLiteral("Just words # here"), nullptr,
         QStringLiteral("Just words # here"), QStringLiteral("Wave")},
        {"a value holding a later variable is expanded by its row", QStringLiteral("Hi #VIP"),
         [](Module1& shared) { shared.Settings.VipName = QStringLiteral("#Station fan"); },
         QStringLiteral("Hi Radio Corvid fan"), QStringLiteral("Wave")},
        {"a value holding an earlier variable stays as it is", QStringLiteral("Hi #VIP"),
         [](Module1& shared) { shared.Settings.VipName = QStringLiteral("#Artist"); },
         QStringLiteral("Hi #Artist"), QStringLiteral("Wave")},
        {"later rows work on the fallback sentence", QStringLiteral("#PrevArtist"),
         [](Module1& shared) {
             shared.Song.PreviousArtist.clear();
             shared.Song.CurrentArtist = QStringLiteral("#DJname");
         },
         QStringLiteral("This song is 'Rain Again' by Peedy."), QStringLiteral("RestPose")},
        // a song's tags and typed names are said, never obeyed as speech tags
        {"tags in a song's names are text", QStringLiteral("#Title by #Artist"),
         [](Module1& shared) {
             shared.Song.CurrentTitle = QStringLiteral("Wait \\Pau=60000\\ here");
             shared.Song.CurrentArtist = QStringLiteral("AC\\DC");
         },
         QStringLiteral("Wait \\\\Pau=60000\\\\ here by AC\\\\DC"), QStringLiteral("Wave")},
        {"tags in a typed name are text", QStringLiteral("Hi #VIP"),
         [](Module1& shared) { shared.Settings.VipName = QStringLiteral("\\Chr=Whisper\\Al"); },
         QStringLiteral("Hi \\\\Chr=Whisper\\\\Al"), QStringLiteral("Wave")},
        {"and in the fallback", QStringLiteral("#PrevTitle"),
         [](Module1& shared) {
             shared.Song.PreviousTitle.clear();
             shared.Song.CurrentTitle = QStringLiteral("\\Pau=9\\");
         },
         QStringLiteral("This song is \\\\Pau=9\\\\ by Mr. Blue."), QStringLiteral("RestPose")},
        {"an empty value", QStringLiteral("[#Station]"),
         [](Module1& shared) { shared.Settings.StationName.clear(); }, QStringLiteral("[]"),
         QStringLiteral("Wave")},
    };
    // The state is copied before each case and put back after it, so a case's situation never
    // leaks into the next one.
    for (const SiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        DjFixture& fixture = f;
        Module1 saved = fixture.shared;
        if (c.situation)
            c.situation(fixture.shared);
        QString text = c.text;
        const QString result =
            Sift(fixture.shared, fixture.shared.Settings, fixture.services, text);
        EXPECT_EQ(result, c.result);
        // Sift also writes its result back into the string it was given.
        EXPECT_EQ(text, c.result) << "the result is left in the argument too";
        EXPECT_EQ(fixture.shared.SpokenAnimation, c.animation);
        // After Sift returns, the wait cursor is off in every case.
        EXPECT_FALSE(fixture.desktop.waitCursor);
        fixture.shared = saved;
    }
}

// The cases fit these rules: hours past 12 lose 12 (13 gives 1, but 12 and 0 stay), minute 0 is
// "O'clock", minutes under ten are "O" and the digit, and seconds are dropped.
TEST(SpokenTimeTest, TheTimeIsSpokenInTwelveHours)
{
    const struct
    {
        QTime time;
        const char* spoken;
    } cases[] = {
        {QTime(15, 0), "3 O'clock"},  {QTime(15, 5), "3 O5"},       {QTime(15, 45), "3 45"},
        {QTime(0, 20), "0 20"},       {QTime(12, 0), "12 O'clock"}, {QTime(13, 10), "1 10"},
        {QTime(23, 59, 59), "11 59"}, {QTime(9, 9), "9 O9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenTime(c.time).toStdString(), c.spoken) << c.time.toString().toStdString();
}

// Loops whose end can never come: the value brings back the very variable it replaces.
TEST_F(SiftTest, AValueHoldingItsOwnVariableFallsBackAtOnce)
{
    // Each value holds its own variable in some letter case, so expanding it would never finish;
    // only the last case, where the fallback sentence itself holds #PrevTitle, keeps that text as
    // it is.
    const SiftCase cases[] = {
        {"VIP", QStringLiteral("Hello #VIP!"),
         [](Module1& shared) { shared.Settings.VipName = QStringLiteral("I am #VIP"); }, Fallback,
         QStringLiteral("RestPose")},
        {"VIP in another letter case", QStringLiteral("Hello #VIP!"),
         [](Module1& shared) { shared.Settings.VipName = QStringLiteral("#vip"); }, Fallback,
         QStringLiteral("RestPose")},
        {"station", QStringLiteral("#Station"),
         [](Module1& shared) { shared.Settings.StationName = QStringLiteral("#STATION FM"); },
         Fallback, QStringLiteral("RestPose")},
        {"previous artist", QStringLiteral("After #PrevArtist"),
         [](Module1& shared) { shared.Song.PreviousArtist = QStringLiteral("#PrevArtist"); },
         Fallback, QStringLiteral("RestPose")},
        {"a fallback sentence that holds the variable", QStringLiteral("#PrevTitle"),
         [](Module1& shared) {
             shared.Song.PreviousTitle.clear();
             shared.Song.CurrentTitle = QStringLiteral("'#PrevTitle'");
         },
         QStringLiteral("This song is '#PrevTitle' by Mr. Blue."), QStringLiteral("RestPose")},
    };
    for (const SiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reading of this clock moves it 1 ms, so a loop that spun until the ten-second
        // deadline would take ten thousand readings or more.
        SteppingClock clock(1);
        // The fixture's services, with this clock instead of the fixture's.
        Services services{f.store,
                          f.panel,
                          f.agent,
                          f.players,
                          f.windows,
                          f.desktop,
                          clock,
                          f.random,
                          f.events,
                          f.volume,
                          RegisteredPlayerProgram()};
        const Module1 saved = f.shared;
        c.situation(f.shared);
        QString text = c.text;
        EXPECT_EQ(Sift(f.shared, f.shared.Settings, services, text), c.result);
        EXPECT_EQ(f.shared.SpokenAnimation, c.animation);
        // Under 1000 ms shows Sift saw the loop after a few readings rather than waiting out its
        // deadline.
        EXPECT_LT(clock.elapsed(), 1000) << "the loop was seen, not waited out";
        EXPECT_FALSE(f.desktop.waitCursor);
        f.shared = saved;
    }
}

TEST_F(SiftTest, AVariableStillUnexpandedAfterTenSecondsFallsBack)
{
    // each reading of the clock moves it 11 seconds: every deadline has passed after one pass
    SteppingClock clock(11 * 1000);
    Services services{f.store,
                      f.panel,
                      f.agent,
                      f.players,
                      f.windows,
                      f.desktop,
                      clock,
                      f.random,
                      f.events,
                      f.volume,
                      RegisteredPlayerProgram()};
    QString text = QStringLiteral("Hi #VIP and #VIP");
    // Expanding the first #VIP reads the clock past the ten-second deadline, so the second is
    // still unexpanded and the fallback is spoken.
    EXPECT_EQ(Sift(f.shared, f.shared.Settings, services, text), Fallback);
    EXPECT_EQ(f.shared.SpokenAnimation, QStringLiteral("RestPose"));

    // ten seconds on the dot have not passed the deadline yet
    SteppingClock slow(5 * 1000);
    Services slowServices{f.store,
                          f.panel,
                          f.agent,
                          f.players,
                          f.windows,
                          f.desktop,
                          slow,
                          f.random,
                          f.events,
                          f.volume,
                          RegisteredPlayerProgram()};
    // The call above left RestPose, so the animation is set back to show that this call leaves it
    // alone.
    f.shared.SpokenAnimation = QStringLiteral("Wave");
    text = QStringLiteral("Hi #VIP");
    // Readings 5 s apart reach the ten-second mark but do not pass it, so the single variable is
    // expanded as usual.
    EXPECT_EQ(Sift(f.shared, f.shared.Settings, slowServices, text), QStringLiteral("Hi You"));
    EXPECT_EQ(f.shared.SpokenAnimation, QStringLiteral("Wave"));
}

TEST(FallbackAnnouncementTest, NamesTheTitleThenTheArtist)
{
    SongState song;
    song.CurrentArtist = QStringLiteral("Nordlys");
    song.CurrentTitle = QStringLiteral("'Harbour Lights'");
    // The title is placed as given, quotes included, and the sentence ends with a full stop after
    // the artist.
    EXPECT_EQ(FallbackAnnouncement(song),
              QStringLiteral("This song is 'Harbour Lights' by Nordlys."));
}

} // namespace
