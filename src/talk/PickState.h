// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>

// How the talk engine chooses comments across transitions.
struct PickState
{
    // the comment chosen at this transition; 0 none, above CommentCount a silent draw
    qint16 PickIndex = 0;
    // the comment used last in sequential order
    qint16 SequencePos = 0;
    // slots 1..50 hold recently used comment numbers; slot 0 is never used
    std::array<qint16, 51> HistoryRing{};
    // the slot of HistoryRing written last
    qint16 HistoryPos = 0;
};
