// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"

#include <QString>

// The character on the desktop. Code that lets events run reads Character again afterwards,
// never a copy taken before: a handler may have replaced the character meanwhile.
struct Stage
{
    // the Windows folder, always ending in "\\", where characters and languages are found
    QString WindowsFolder;
    AgentCharacter* Character = nullptr;
    // the request of the character's last Play or Speak
    AgentRequestPtr LastRequest;
};
