// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechStyle.h"

#include <QList>
#include <QString>

// Text to speak as the program sends it, read into what is shown and what is spoken.
// A tag is "\Name\" or "\Name=value\" (letters for the name, no backslash in the value):
//   \Pau=N\             a pause of N ms
//   \Chr=Normal\, \Chr=Monotone\, \Chr=Whisper\   the tone of the voice
//   \Spd=N\             N words a minute
//   \Pit=N\             a baseline pitch of N Hz
//   \Vol=N\             the volume, from 0 (silent) to 65535 (the voice's own)
//   \Emp\               stresses the next word
//   \Rst\               the voice as it was before any tag
//   \Map="said"="shown"\  says one text while the balloon shows the other
// Other tags are dropped; names match without regard to case and values may be quoted.
// "\\" is one backslash; a backslash that opens no tag is plain text. Control characters
// become blanks, so nothing in the text can steer the synthesiser.
struct SpeechScript
{
    // silence of pauseMs, then displayText.mid(position, length) in style; a mapped piece
    // says its own text instead
    struct Piece
    {
        int pauseMs = 0;
        int position = 0;
        int length = 0;
        SpeechStyle style;
        QString said; // null: the shown text is said

        bool isMapped() const { return !said.isNull(); }
        bool operator==(const Piece&) const = default;
    };

    // a longer pause is cut to this, and the pauses of one text add up to at most maxTotalPauseMs
    static constexpr int maxPauseMs = 60'000;
    static constexpr int maxTotalPauseMs = 600'000;

    QString displayText;
    // in order, covering displayText; the first has no pause unless the text starts with one
    QList<Piece> pieces;
    // the style after the last tag, for what the character says next
    SpeechStyle endStyle;

    static SpeechScript parse(const QString& text, const SpeechStyle& style = {});
    int totalPauseMs() const;
};
