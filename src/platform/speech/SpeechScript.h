// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// Text to speak as the program sends it, read into what is shown and what is spoken.
// A tag is "\Name\" or "\Name=value\" (letters for the name, no backslash in the value);
// "\Pau=N\" is a pause of N ms, every other tag is dropped; "\\" is one backslash; a
// backslash that opens no tag is plain text. Control characters become blanks, so
// nothing in the text can steer the synthesiser.
struct SpeechScript
{
    // silence of pauseMs, then displayText.mid(position, length)
    struct Piece
    {
        int pauseMs = 0;
        int position = 0;
        int length = 0;
        bool operator==(const Piece&) const = default;
    };

    // a longer pause is cut to this, and the pauses of one text add up to at most maxTotalPauseMs
    static constexpr int maxPauseMs = 60'000;
    static constexpr int maxTotalPauseMs = 600'000;

    QString displayText;
    // in order, covering displayText; the first has no pause unless the text starts with one
    QList<Piece> pieces;

    static SpeechScript parse(const QString& text);
    int totalPauseMs() const;
};
