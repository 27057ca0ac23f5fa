// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/Stage.h"
#include "library/LibraryState.h"
#include "player/PlayerState.h"
#include "settings/SettingsState.h"
#include "talk/TalkState.h"
#include "talk/Transition.h"
#include "watch/WatchState.h"

// State shared by the whole program for its whole run: each subsystem's part, which is what
// its rules receive.
struct Module1 : SettingsState, PlayerState, Stage, LibraryState, TalkState, WatchState
{
    // the command line without its options
    QString CommandLine;
};

// a song transition's view of the shared state
inline Transition TransitionOf(Module1& shared)
{
    return {shared, shared, shared, shared.Settings, shared};
}
