// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdCaption.h"

#include <gtest/gtest.h>

namespace {

// Each row runs format() on one input and expects one exact caption. The rows show these rules: an
// empty artist drops the artist and its " - "; an empty title falls back to the last path segment
// of the URI without its last extension, so "dir/file.name.flac" gives "file.name"; a name that
// only starts with a dot keeps it; newlines and tabs become spaces, with the ends trimmed.
TEST(MpdCaptionTest, FormsOfTheCaption)
{
    const struct
    {
        int position;
        const char* artist;
        const char* title;
        const char* uri;
        const char* expected;
    } cases[] = {
        {1, "Mr. Blue", "Rain Again", "01.ogg", "1. Mr. Blue - Rain Again - Winamp"},
        {12, "", "Only a Title", "a/b.ogg", "12. Only a Title - Winamp"},
        {3, "", "", "Music/Some Band/no tags.ogg", "3. no tags - Winamp"},
        {4, "Artist", "", "dir/file.name.flac", "4. Artist - file.name - Winamp"},
        {5, "", "", "http://radio.example/stream", "5. stream - Winamp"},
        {6, "", "", ".hidden", "6. .hidden - Winamp"},
        {7, " Two\nLines ", "Tab\there", "x.ogg", "7. Two Lines - Tab here - Winamp"},
        {8, "Zoë", "Ça va", "x.ogg", "8. Zoë - Ça va - Winamp"},
    };
    for (const auto& [position, artist, title, uri, expected] : cases) {
        // UTF-8 decoding keeps "Zoë" and "Ça va" intact, so the row checks that non-ASCII text
        // passes through unchanged.
        EXPECT_EQ(MpdCaption::format(position, QString::fromUtf8(artist), QString::fromUtf8(title),
                                     QString::fromUtf8(uri)),
                  QString::fromUtf8(expected))
            << expected;
    }
}

TEST(MpdCaptionTest, CutsAt254CharactersNeverInsideAPair)
{
    // 300 letters are far past the limit, so only the cut decides the size.
    const QString longTitle(300, u'T');
    const QString cut = MpdCaption::format(1, QString(), longTitle, QString());
    EXPECT_EQ(cut.size(), 254);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("1. TTT")));

    // after "1. " and 249 or 250 letters a pair of UTF-16 units ends at or crosses the limit
    const struct
    {
        int letters;
        qsizetype expectedSize;
    } pairs[] = {{249, 254}, {250, 253}};
    for (const auto& [letters, expectedSize] : pairs) {
        const QString title = QString(letters, u'x') + QString::fromUtf8("𝄞𝄞𝄞");
        const QString caption = MpdCaption::format(1, QString(), title, QString());
        EXPECT_EQ(caption.size(), expectedSize) << letters;
        // A trailing high surrogate would mean the cut split a pair.
        EXPECT_FALSE(caption.back().isHighSurrogate()) << letters;
    }
}

} // namespace
