// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

// The loaded comments, numbered from 1 as the file's entry lines; entry 0 stays empty.
// A load overwrites entries from 1 upward; entries above the count are never read.
struct CommentTable
{
    static constexpr int MaxComments = 500;
    std::array<QString, MaxComments + 1> CommentAnimation;
    std::array<QString, MaxComments + 1> CommentText;
    qint16 CommentCount = 0;
    bool CommentsLoaded = false;
};
