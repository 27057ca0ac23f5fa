// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/CommentTable.h"
#include "library/TriggerTable.h"

#include <QString>

// The comments and triggers, and the folder their files are in.
struct LibraryState
{
    // the folder holding comments.txt, triggers.txt and mixtalk.htm
    QString ProgramFolder;
    CommentTable Comments;
    TriggerTable Triggers;
};
