// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Desktop.h"

#include <QList>

// A desktop of a known size that records the programs and pages it was asked to open.
class FakeDesktop : public Desktop
{
public:
    QRect workArea() const override { return area; }
    bool hasTray() const override { return tray; }
    QPoint cursorPosition() const override { return cursor; }
    void setCursorPosition(QPoint position) override { cursor = position; }
    void setWaitCursor(bool on) override { waitCursor = on; }
    void showCursor(bool visible) override { cursorVisible = visible; }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started.append(QStringList{program} + arguments);
        return programsStart;
    }
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }

    QRect area{0, 0, 1024, 740};
    // true: the window goes to the tray when minimised, though no icon is drawn anywhere
    bool tray = false;
    QPoint cursor;
    bool waitCursor = false;
    bool cursorVisible = true;
    QList<QStringList> started;
    // false: every program fails to start, as one that is missing does
    bool programsStart = true;
    QList<QUrl> opened;
};
