// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "dj/LoadSettings.h"
#include "player/PlayerProgram.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"
#include "watch/Watcher.h"

#include <QFile>

// A real main window over DjFixture's stand-ins: the rules see the window's own controls.
// The program folder is the fixture's scratch folder.
struct MainWindowFixture
{
    MainWindowFixture()
    {
        f.shared.ProgramFolder = f.folder.path();
        window.attach(f.shared, services);
    }

    // what start-up does before the first tick: the settings load while the panel is inert
    void loadSettings()
    {
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
    }

    void firstTick() { window.watcher().Timer1_Timer(); }

    // copies an installed default file (comments.txt, triggers.txt) into the program folder
    void installDefault(const QString& name)
    {
        QFile source(QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/") + name);
        if (source.open(QIODevice::ReadOnly))
            f.folder.write(name, source.readAll());
    }

    DjFixture f;
    frmMain window;
    WidgetPanel panel{window};
    Services services{f.store,
                      panel,
                      f.agent,
                      f.players,
                      f.windows,
                      f.desktop,
                      f.clock,
                      f.random,
                      f.events,
                      f.volume,
                      RegisteredPlayerProgram()};
};
