// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Services.h"
#include "dj/Module1.h"
#include "platform/players/PlayerWindowTable.h"
#include "platform/stage/AgentTrace.h"
#include "platform/windir/WindowsTree.h"
#include "player/PlayerProgram.h"
#include "settings/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeWaveVolume.h"
#include "support/HeadlessAgent.h"
#include "support/MemoryRegistry.h"
#include "support/PanelState.h"
#include "support/TempFolder.h"

// The DJ's state wired to stand-ins that run without a display: registry values in memory,
// the panel's controls in memory, a headless character from a windows tree in a scratch
// folder (with every prerequisite present), no player, a fake clock and desktop.
struct DjFixture
{
    DjFixture();

    QString readSetting(const QString& name) const;
    void writeSetting(const QString& name, const QString& text);
    QStringList traceLines() const;
    // these stand-ins with another settings store, and another panel, in their place
    Services servicesWith(SettingsStore& otherStore, ControlPanel& otherPanel);
    Services servicesWith(SettingsStore& otherStore) { return servicesWith(otherStore, panel); }
    // these stand-ins with another agent in the place of the headless one
    Services servicesWith(AgentService& otherAgent);
    Services servicesWith(SettingsStore& otherStore, ControlPanel& otherPanel,
                          AgentService& otherAgent);

    TempFolder folder;
    MemoryRegistry registry;
    SettingsStore store{registry};
    PanelState panel;
    WindowsTree windows;
    AgentTrace trace;
    HeadlessAgent agent{windows, trace};
    PlayerWindowTable players;
    FakeDesktop desktop;
    FakeClock clock;
    FakeRandom random;
    FakePump events{clock};
    FakeWaveVolume volume;
    Services services = servicesWith(store, panel);
    Module1 shared;
};
