// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QTimer>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QMenu;
struct Module1;
struct Services;
class WinampLink;

// The program's main window: the settings on five tabs, the player buttons, the activation
// switch and the menus. It owns Timer1, the DJ's heartbeat.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Connects the window to the program's state; the window is inert until then.
    void attach(Module1& shared, Services& services);

    void Form_Load();
    // saves the settings, lets the player go and unloads the character; idempotent
    void Form_Unload();
    void Timer1_Timer();
    void removeTrayIcon();

    QTimer Timer1;

    QTabWidget* SSTab1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
              *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QScrollBar *VScroll1 = nullptr, *VScroll2 = nullptr, *VScroll3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
              *Text5 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
                *Command9 = nullptr, *Command10 = nullptr, *Command12 = nullptr,
                *Command13 = nullptr, *Command14 = nullptr;
    QLabel *Label2 = nullptr, *Label4 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label12 = nullptr, *Label13 = nullptr, *Label15 = nullptr, *Label17 = nullptr,
           *Label19 = nullptr, *Label20 = nullptr, *Label22 = nullptr, *Label23 = nullptr;
    QLabel* Picture1 = nullptr;
    QMenu* popup_menu = nullptr;
    QAction* reloadtriggers_menu = nullptr;

Q_SIGNALS:
    // the window has unloaded: the program ends
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildLastActionTab();
    QWidget* buildAgentTab();
    QWidget* buildRulesTab();
    QWidget* buildTestingTab();
    QWidget* buildCommentsTab();
    QGroupBox* buildPlayerFrame();
    QWidget* buildNameFields();
    void buildMenus();

    Module1* m_shared = nullptr;
    Services* m_services = nullptr;
    WinampLink* m_winamp = nullptr;
    bool m_unloaded = false;
};
