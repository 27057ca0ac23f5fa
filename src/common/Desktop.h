// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop around the program: the screen, the mouse pointer, other programs.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // the usable area of the primary screen, in pixels
    virtual QRect workArea() const = 0;
    // whether the desktop has a notification area (a tray) for the program's icon
    virtual bool hasTray() const = 0;
    virtual QPoint cursorPosition() const = 0;
    virtual void setCursorPosition(QPoint position) = 0;
    // the hourglass pointer on or off (not stacked: one call turns it off)
    virtual void setWaitCursor(bool on) = 0;
    virtual void showCursor(bool visible) = 0;
    // starts a program with an argument list, never through a shell
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // opens a file or page in the desktop's own program for it
    virtual bool openUrl(const QUrl& url) = 0;
};
