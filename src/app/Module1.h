// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"
#include "library/CommentTable.h"
#include "library/TriggerTable.h"
#include "player/PlayerWindows.h"
#include "settings/DjSettings.h"
#include "talk/PickState.h"
#include "watch/SongState.h"

// State shared by the whole program for its whole run.
struct Module1
{
    // true from the start until the first tick of Timer1, and during a reset
    bool SettingsLoading = false;
    // the Windows folder, always ending in "\\"
    QString WindowsFolder;
    // the player program named by its uninstall entry; empty when none is installed
    QString WinampPath;
    // the folder holding comments.txt, triggers.txt and mixtalk.htm
    QString ProgramFolder;
    bool DjActive = false;
    // a transition is under way: the DJ has stopped the player to talk
    bool TalkInProgress = false;
    // the next transition speaks the tester's entry
    bool TestRequested = false;
    DjSettings Settings;
    SongState Song;
    CommentTable Comments;
    TriggerTable Triggers;
    PickState Pick;
    // the words, animation and trigger of the current transition
    QString SpokenText;
    QString SpokenAnimation;
    double TriggerIndex = 0;
    // the caption read last from the player
    QString PlayerCaption;
    AgentCharacter* Character = nullptr;
    // the request of the character's last Play or Speak
    AgentRequestPtr LastRequest;
    // the player window last looked up, and the reply to the last message
    WindowHandle WinampWindow = 0;
    qint32 WinampReply = 0;
    // the command line without its options
    QString CommandLine;
};
