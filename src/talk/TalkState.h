// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "talk/PickState.h"
#include "talk/SongState.h"

#include <QString>

// The songs around a transition and what the DJ chose to say about them.
struct TalkState
{
    SongState Song;
    PickState Pick;
    // the words, animation and trigger of the current transition
    QString SpokenText;
    QString SpokenAnimation;
    double TriggerIndex = 0;
    // the next transition speaks the tester's entry
    bool TestRequested = false;
};
