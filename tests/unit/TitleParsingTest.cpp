// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/TitleParsing.h"
#include "support/DjFixture.h"

#include <gtest/gtest.h>

namespace {

struct CaptionCase
{
    const char* caption;
    const char* artist;
    const char* title;
};

// Captions as the player shows them, and what the DJ makes of them.
const CaptionCase Cases[] = {
    {"7. Nordlys - Harbour Lights - Winamp", "Nordlys", "'Harbour Lights'"},
    // only the first ". " counts: the artist keeps its own full stop
    {"3. Mr. Blue - Rain Again - Winamp", "Mr. Blue", "'Rain Again'"},
    {"4. Foo - Bar.WMA - Winamp", "Foo", "'Bar'"},
    {"4. Foo.wma - Winamp", "Foo", "Some song"},
    {"4. Foo - Bar .wma extra - Winamp", "Foo", "'Bar'"},
    // artist in parentheses, then the title
    {"5. (The Lanterns) Night Ferry - Winamp", "The Lanterns", "'Night Ferry'"},
    // a ")" in the artist: the title becomes what follows it, here nothing
    {"6. Rook & Raven (Live) - The Road - Winamp", "Rook & Raven (Live", "Some song"},
    {"8.  - Untitled - Winamp", "I have no idea who", "'Untitled'"},
    {"9. Just A Name - Winamp", "Just A Name", "Some song"},
    // text after the player's name goes too
    {"7. Nordlys - Harbour Lights - Winamp [Paused]", "Nordlys", "'Harbour Lights'"},
    // without ". " the first character stays
    {"Nordlys - Harbour Lights - Winamp", "Nordlys", "'Harbour Lights'"},
    {"10. A - B - C - Winamp", "A", "'B - C'"},
    {"11.   Spaced   -   Out   - Winamp", "Spaced", "'Out'"},
    {"", "I have no idea who", "Some song"},
    {"12. () - Winamp", "I have no idea who", "Some song"},
    {"13. Caf\xC3\xA9 Tacvba - Ojal\xC3\xA1 - Winamp", "Caf\xC3\xA9 Tacvba", "'Ojal\xC3\xA1'"},
};

TEST(TitleParsingTest, CaptionsAreTakenApartIntoArtistAndTitle)
{
    for (const CaptionCase& c : Cases) {
        SCOPED_TRACE(c.caption);
        DjFixture f;
        f.shared.PlayerCaption = QString::fromUtf8(c.caption);
        GetNewSongDetails(f.shared, f.shared.Song, f.services);
        EXPECT_EQ(f.shared.Song.CurrentArtist.toStdString(), c.artist);
        EXPECT_EQ(f.shared.Song.CurrentTitle.toStdString(), c.title);
        EXPECT_EQ(f.panel.text(Control::CurrentArtist), f.shared.Song.CurrentArtist);
        EXPECT_EQ(f.panel.text(Control::CurrentSong), f.shared.Song.CurrentTitle);
    }
}

TEST(TitleParsingTest, AFileNameCaptionKeepsThePreviousSong)
{
    for (const char* caption : {"12. track01.mp3 - Winamp", "12. TRACK01.MP3 - Winamp",
                                "12. Artist - Title.Mp3 - Winamp"}) {
        SCOPED_TRACE(caption);
        DjFixture f;
        f.shared.PlayerCaption = QStringLiteral("7. Nordlys - Harbour Lights - Winamp");
        GetNewSongDetails(f.shared, f.shared.Song, f.services);
        f.shared.PlayerCaption = QString::fromUtf8(caption);
        GetNewSongDetails(f.shared, f.shared.Song, f.services);
        EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("Nordlys"));
        EXPECT_EQ(f.shared.Song.CurrentTitle, QStringLiteral("'Harbour Lights'"));
        EXPECT_EQ(f.panel.text(Control::CurrentArtist), QStringLiteral("Nordlys"));
        EXPECT_EQ(f.panel.text(Control::CurrentSong), QStringLiteral("'Harbour Lights'"));
    }
}

} // namespace
