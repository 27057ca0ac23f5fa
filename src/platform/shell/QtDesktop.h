// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Desktop.h"

// The desktop through Qt: the primary screen, the pointer, detached programs and the
// desktop's own handlers for files and pages.
class QtDesktop : public Desktop
{
public:
    ~QtDesktop() override;

    QRect workArea() const override;
    bool hasTray() const override;
    QPoint cursorPosition() const override;
    void setCursorPosition(QPoint position) override;
    void setWaitCursor(bool on) override;
    void showCursor(bool visible) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;

private:
    bool m_waitCursor = false;
    bool m_hiddenCursor = false;
};
