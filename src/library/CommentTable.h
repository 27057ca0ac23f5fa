// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The loaded comments: texts and the animation played with each, 1-based as the file
// numbers them (index 0 is unused).
struct CommentTable
{
    static constexpr int MaxComments = 500;
    QStringList Texts{QString()};
    QStringList Animations{QString()};
    qint16 CommentCount = 0;
    bool CommentsLoaded = false;
};
