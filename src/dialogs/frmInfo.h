// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class Desktop;

// Tells why the program cannot start. It closes by itself after 30 seconds unless the user
// asked for help; closing it ends the program.
class frmInfo : public QDialog
{
    Q_OBJECT
public:
    frmInfo(Desktop& desktop, QString programFolder, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    void centreOnScreen();

    void Command1_Click();
    void Command3_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer Timer1;

private:
    Desktop& m_desktop;
    QString m_programFolder;
};
