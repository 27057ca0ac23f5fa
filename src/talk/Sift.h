// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTime>

struct DjSettings;
struct TalkState;
struct Services;
struct SongState;

// Expands the #-variables of text in their fixed order (#Blank, #PrevArtist, #PrevTitle,
// #Artist, #Title, #VIP, #Station, #DJname, #Time), matching them in any letter case. Leaves
// the result in text and returns it. #Blank empties the text and SpokenAnimation; a variable
// that cannot be expanded (an empty previous song, a value that brings its own variable back,
// a variable still unexpanded after 10 seconds) turns the whole text into the fallback
// announcement with SpokenAnimation "RestPose". A value comes in as text to be said: its
// backslashes are doubled, so a song's tag or a typed name never works as a speech tag.
QString Sift(TalkState& talk, const DjSettings& settings, Services& services, QString& text);

// "This song is " + title + " by " + artist + ".", the song's names said as text
QString FallbackAnnouncement(const SongState& song);

// text that the speech engine says as it stands: "\Pau=60000\" is said, not obeyed
QString SaidAsText(QString text);

// The time of day as the DJ says it: "3 O'clock", "3 O5", "3 45", "0 20", "12 O'clock".
QString SpokenTime(QTime time);
