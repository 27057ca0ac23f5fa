// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AgentService;
class Clock;
class ControlPanel;
class Desktop;
class EventPump;
class PlayerProgram;
class PlayerWindows;
class RandomSource;
class SettingsStore;
class WaveVolume;
class WindowsFiles;

// The outside pieces the DJ's rules work through, wired together once at start-up.
struct Services
{
    SettingsStore& store;
    ControlPanel& panel;
    AgentService& agent;
    PlayerWindows& players;
    WindowsFiles& windows;
    Desktop& desktop;
    Clock& clock;
    RandomSource& random;
    EventPump& events;
    WaveVolume& volume;
    // how Open/Close starts and ends the player
    PlayerProgram& playerProgram;
};
