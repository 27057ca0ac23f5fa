// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

// The loaded triggers, numbered from 1 as the file's entry lines; entry 0 stays empty.
struct TriggerTable
{
    static constexpr int MaxTriggers = 100;
    std::array<QString, MaxTriggers + 1> TriggerMatch;
    std::array<QString, MaxTriggers + 1> TriggerAnimation;
    std::array<QString, MaxTriggers + 1> TriggerText;
    qint16 TriggerCount = 0;
    bool TriggersLoaded = false;
};
