// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dj/StartupWindows.h"

class Desktop;
class TerminationSignals;
class frmMain;

// Start-up's windows: the main window, and the information window for an error.
class MainStartupWindows : public StartupWindows
{
public:
    // signals may be null: nothing but the OK button closes the information window then
    MainStartupWindows(frmMain& window, Desktop& desktop, TerminationSignals* signals);

    void loadMainWindow() override;
    void selectFirstTab() override;
    void placeMainWindowClearOfCharacter() override;
    void removeTrayIcon() override;
    void showInformation(const QString& message) override;
    void warn(const QString& message) override;
    bool mainWindowUnloaded() const override;

private:
    frmMain& m_window;
    Desktop& m_desktop;
    TerminationSignals* m_signals;
};
