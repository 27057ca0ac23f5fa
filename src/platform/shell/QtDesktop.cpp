// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/QtDesktop.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>

// Clears the wait and blank cursors this object set, so no override cursor of its own outlives it.
QtDesktop::~QtDesktop()
{
    setWaitCursor(false);
    showCursor(true);
}

QRect QtDesktop::workArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a fixed 1024×768 area at the origin stands in.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool QtDesktop::hasTray() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QPoint QtDesktop::cursorPosition() const
{
    return QCursor::pos();
}

void QtDesktop::setCursorPosition(QPoint position)
{
    QCursor::setPos(position);
}

void QtDesktop::setWaitCursor(bool on)
{
    // Qt's override cursors form a stack, so the flag keeps each set matched by exactly one
    // restore; a repeated call does nothing.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtDesktop::showCursor(bool visible)
{
    // m_hiddenCursor is true while hidden, so the call returns when the cursor is already in the
    // asked state.
    if (visible != m_hiddenCursor)
        return;
    m_hiddenCursor = !visible;
    if (visible)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    // The started program runs on its own; the result is false when it could not be started.
    return QProcess::startDetached(program, arguments);
}

bool QtDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
