// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/CommentTable.h"
#include "player/PlayerWindows.h"
#include "settings/DjSettings.h"
#include "watch/SongState.h"

#include <array>

class AgentCharacter;

// State shared by the whole program for its whole run.
struct Module1
{
    // true from the start until the first tick of Timer1, and during a reset
    bool SettingsLoading = false;
    // the Windows folder, always ending in "\\"
    QString WindowsFolder;
    // the player program named by its uninstall entry; empty when none is installed
    QString WinampPath;
    bool DjActive = false;
    bool TestRequested = false;
    qint16 HistoryPos = 0;
    std::array<qint16, 51> HistoryRing{};
    DjSettings Settings;
    SongState Song;
    CommentTable Comments;
    AgentCharacter* Character = nullptr;
    // the player window last looked up, and the reply to the last message
    WindowHandle WinampWindow = 0;
    qint32 WinampReply = 0;
    // the command line without its options
    QString CommandLine;
};
