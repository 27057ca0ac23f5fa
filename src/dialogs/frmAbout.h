// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class Desktop;
class SettingsStore;
class WindowsFiles;

// The about box: the program's name, version and notices, and a button that starts the
// system information program registered in the registry. Shown modally, centred on the
// screen's work area.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    static inline const QString Unavailable =
        QStringLiteral("System Information Is Unavailable At This Time");

    frmAbout(const SettingsStore& store, Desktop& desktop, const WindowsFiles& windows,
             QWidget* parent = nullptr);

    // Places the box in the middle of the desktop's work area.
    void centreOnScreen();

    // Starts the system information program; answers Unavailable when there is none or it
    // could not be started, else an empty text.
    QString StartSysInfo();

    void cmdOK_Click();
    // StartSysInfo, with a message box when it answers a text
    void cmdSysInfo_Click();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    const SettingsStore& m_store;
    Desktop& m_desktop;
    const WindowsFiles& m_windows;
};
