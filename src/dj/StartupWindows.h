// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What start-up asks of the windows.
class StartupWindows
{
public:
    virtual ~StartupWindows() = default;
    // the first use of the main window: fills the tray record and runs its load handler
    virtual void loadMainWindow() = 0;
    virtual void selectFirstTab() = 0;
    // moves the main window where the character, placed now, does not cover it
    virtual void placeMainWindowClearOfCharacter() = 0;
    virtual void removeTrayIcon() = 0;
    // the information window, shown modally; the program ends when it closes
    virtual void showInformation(const QString& message) = 0;
    // an error the program goes on after, such as a player that could not be started; empty
    // for none
    virtual void warn(const QString& message) = 0;
    // the user closed the main window while start-up let events run: the program ends
    virtual bool mainWindowUnloaded() const = 0;
};
