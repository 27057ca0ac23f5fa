// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/PlayerCaption.h"
#include "support/DjFixture.h"
#include "watch/TitleParsing.h"

#include <gtest/gtest.h>

namespace {

// Position is zero-based while the caption numbers from one, so position 0 reads "1." and 11 reads
// "12.".
QueueEntry entry(int position, const char* artist, const char* title, const char* uri)
{
    // The middle member stays default-constructed; the inner braces take artist, title and URI in
    // the parameter order.
    return {position,
            {},
            {QString::fromUtf8(artist), QString::fromUtf8(title), QString::fromUtf8(uri)}};
}

// Each row pairs a queue entry and a status with the exact caption that format must return. An
// empty title falls back to the URI's last path segment, percent-decoded and without its final
// extension. That fallback keeps a leading-dot name whole, so ".hidden" stays ".hidden". It shows
// the artist only when one is set. Line breaks and tabs become spaces, other control characters
// are dropped, and the ends are trimmed. A default entry gives an empty caption.
TEST(PlayerCaptionTest, FormsOfTheCaption)
{
    const struct
    {
        QueueEntry entry;
        PlayerStatus status;
        const char* expected;
    } cases[] = {
        {entry(0, "Mr. Blue", "Rain Again", "01.ogg"), PlayerStatus::Playing,
         "1. Mr. Blue - Rain Again - Winamp"},
        // stopped and paused read differently from playing, as Winamp's caption did
        {entry(0, "Mr. Blue", "Rain Again", "01.ogg"), PlayerStatus::Stopped,
         "1. Mr. Blue - Rain Again - Winamp [Stopped]"},
        {entry(0, "Mr. Blue", "Rain Again", "01.ogg"), PlayerStatus::Paused,
         "1. Mr. Blue - Rain Again - Winamp [Paused]"},
        // a title without an artist keeps the empty artist in its place
        {entry(11, "", "Only a Title", "a/b.ogg"), PlayerStatus::Playing,
         "12.  - Only a Title - Winamp"},
        {entry(2, "", "", "Music/Some Band/no tags.ogg"), PlayerStatus::Playing,
         "3. no tags - Winamp"},
        {entry(3, "Artist", "", "dir/file.name.flac"), PlayerStatus::Playing,
         "4. Artist - file.name - Winamp"},
        {entry(4, "", "", "http://radio.example/my%20stream"), PlayerStatus::Playing,
         "5. my stream - Winamp"},
        {entry(5, "", "", ".hidden"), PlayerStatus::Playing, "6. .hidden - Winamp"},
        {entry(6, " Two\nLines ", "Tab\there\x01", "x.ogg"), PlayerStatus::Playing,
         "7. Two Lines - Tab here - Winamp"},
        {entry(7, "Zoë", "Ça va", "x.ogg"), PlayerStatus::Playing, "8. Zoë - Ça va - Winamp"},
        // a player may number an entry with the largest int
        {entry(2147483647, "A", "B", "x.ogg"), PlayerStatus::Playing, "2147483648. A - B - Winamp"},
        {QueueEntry{}, PlayerStatus::Stopped, ""},
    };
    // The expected text is streamed on failure so the failing row can be told apart.
    for (const auto& [queueEntry, status, expected] : cases)
        EXPECT_EQ(PlayerCaption::format(queueEntry, status), QString::fromUtf8(expected))
            << expected;
}

TEST(PlayerCaptionTest, ASongWithoutAnArtistIsNobodysSong)
{
    // A fresh fixture per test gives its own shared state and services.
    DjFixture f;
    for (const PlayerStatus status : {PlayerStatus::Playing, PlayerStatus::Stopped}) {
        f.shared.PlayerCaption = PlayerCaption::format(entry(0, "", "Untitled", "x.ogg"), status);
        GetNewSongDetails(f.shared, f.shared.Song, f.services);
        EXPECT_EQ(f.shared.Song.CurrentArtist, QStringLiteral("I have no idea who"));
        EXPECT_EQ(f.shared.Song.CurrentTitle, QStringLiteral("'Untitled'"));
    }
}

TEST(PlayerCaptionTest, KeepsTheStateMarkAndNeverCutsAPair)
{
    // A 10000-unit title is far longer than MaxLength allows, so format has to shorten the song
    // part itself.
    const QueueEntry longSong = entry(0, "", QString(10000, u'T').toUtf8().constData(), "");
    for (const PlayerStatus status : {PlayerStatus::Playing, PlayerStatus::Stopped}) {
        const QString caption = PlayerCaption::format(longSong, status);
        EXPECT_LE(caption.size(), PlayerCaption::MaxLength);
        // The shortened caption must still end with the whole status suffix, never a cut one.
        EXPECT_TRUE(caption.endsWith(status == PlayerStatus::Stopped
                                         ? QStringLiteral(" - Winamp [Stopped]")
                                         : QStringLiteral(" - Winamp")));
    }
    // the song's room ends inside or just after a pair of UTF-16 units
    for (const int letters : {229, 230, 231}) {
        // Each musical symbol is a UTF-16 surrogate pair. Varying the run of letters by one shifts
        // the point where the song's room ends across a pair.
        const QString title = QString(letters, u'x') + QString::fromUtf8("𝄞𝄞𝄞𝄞");
        const QString caption =
            PlayerCaption::format({0, {}, {QStringLiteral("A"), title, {}}}, PlayerStatus::Stopped);
        EXPECT_LE(caption.size(), PlayerCaption::MaxLength) << letters;
        // Dropping the fixed suffix leaves the shortened song text, whose last unit shows where
        // the cut fell.
        const QString song =
            caption.left(caption.size() - QStringLiteral(" - Winamp [Stopped]").size());
        // A trailing high surrogate would be half a pair, which is what the cut must never leave.
        EXPECT_FALSE(song.back().isHighSurrogate()) << letters;
    }
}

} // namespace
