// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainStartupWindows.h"

#include "app/frmMain.h"
#include "dialogs/frmInfo.h"
#include "platform/paths/ProgramFolders.h"
#include "platform/shell/TerminationSignals.h"

#include <QMessageBox>
#include <QTabWidget>

#include <cstdio>

MainStartupWindows::MainStartupWindows(frmMain& window, Desktop& desktop,
                                       TerminationSignals* signals)
    : m_window(window), m_desktop(desktop), m_signals(signals)
{}

void MainStartupWindows::loadMainWindow()
{
    m_window.Form_Load();
}

void MainStartupWindows::selectFirstTab()
{
    m_window.SSTab1->setCurrentIndex(0);
}

void MainStartupWindows::placeMainWindowClearOfCharacter()
{
    m_window.keepClearOfCharacter();
}

void MainStartupWindows::removeTrayIcon()
{
    m_window.removeTrayIcon();
}

void MainStartupWindows::showInformation(const QString& message)
{
    // The message goes to standard error first, flushed at once, so it is there before the modal
    // window starts waiting.
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    // A new information window is built for each call, with no parent, and destroyed when the call
    // returns.
    frmInfo info(m_desktop, ProgramFolders::programFolder());
    info.setMessage(message);
    info.centreOnScreen();
    // a termination signal ends the program here as the OK button does
    if (m_signals)
        QObject::connect(m_signals, &TerminationSignals::received, &info, &QDialog::reject);
    info.exec();
}

void MainStartupWindows::warn(const QString& message)
{
    // An empty message neither writes nor shows anything.
    if (message.isEmpty())
        return;
    std::fprintf(stderr, "mixtalk: %s\n", qPrintable(message));
    std::fflush(stderr);
    // The box is modal to the main window and carries its title.
    QMessageBox box(QMessageBox::Warning, m_window.windowTitle(), message, QMessageBox::Ok,
                    &m_window);
    // Plain text, so characters in the message that look like markup show as written.
    box.setTextFormat(Qt::PlainText);
    if (m_signals)
        QObject::connect(m_signals, &TerminationSignals::received, &box, &QDialog::reject);
    box.exec();
}

bool MainStartupWindows::mainWindowUnloaded() const
{
    // Lets start-up find out whether the main window was unloaded during its load.
    return m_window.isUnloaded();
}
