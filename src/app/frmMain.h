// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>

class ElidedLabel;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolButton;
class Player;
class Watcher;
struct Module1;
struct PlayerStart;
struct Services;

// The program's main window: the settings on five tabs, the player buttons, the activation
// switch, the menus and the tray icon. Every handler is a small slot named after its control
// that calls the DJ's rule for it; the window itself only moves focus, shows and hides.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Connects the window to the program's state; until then its handlers do nothing.
    void attach(Module1& shared, Services& services);
    // The player the DJ follows, or none: its name, or why it cannot be reached, in the status
    // line; the buttons it cannot serve are disabled, with the reason in their tips.
    void setPlayer(Player* player);

    // The DJ's heartbeat, whose Timer1 the window's handlers start and stop; exists once the
    // window is attached.
    Watcher& watcher();

    // Runs once at start-up: has a playing player stop after its song, shows the window and
    // starts Timer1.
    void Form_Load();
    // Minimised, the window leaves the task bar for the tray where the desktop has one.
    void Form_Resize();
    // Saves the settings, lets the player go and unloads the character; idempotent. Settings
    // that cannot be saved are reported on standard error and in a message box.
    void Form_Unload();
    // Closes the window for a termination signal: as closing it does, but with nobody to answer
    // a message box, what cannot be saved goes to standard error only.
    void closeForTermination();
    bool isLoaded() const { return m_loaded; }
    bool isUnloaded() const { return m_unloaded; }
    // the unload could not save the settings
    bool settingsLost() const { return m_settingsLost; }

    void removeTrayIcon();
    bool trayIconVisible() const;
    void setTrayTip(const QString& tip);
    QString trayTip() const;
    // Opens popup_menu at a point of the screen; the character's right click comes here on a
    // desktop without a tray.
    void showPopupMenu(QPoint globalPosition);
    // Moves the window, the nearest it can, where the character does not cover it.
    void keepClearOfCharacter();
    // The tray icon's left click or double click: the window comes back, the icon goes.
    void restoreFromTray();
    // popup_menu while the window is in the tray; none while it is shown
    QMenu* trayMenu() const;

    // Handlers: the window's controls call these, and so do tests.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll3_Change();
    void Text2_Change();
    void Text5_Change();
    void Combo1_Click();
    void Combo2_Click();
    void Picture1_Click();
    void popup_restore_Click();
    void reloadcomments_menu_Click();
    void reloadtriggers_menu_Click();
    void defaults_menu_Click();
    void open_mixtalkhtm_menu_Click();
    void about_menu_Click();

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
                *Command9 = nullptr, *Command10 = nullptr, *Command11 = nullptr,
                *Command12 = nullptr, *Command13 = nullptr, *Command14 = nullptr;
    ElidedLabel *Label2 = nullptr, *Label4 = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label12 = nullptr, *Label13 = nullptr,
           *Label15 = nullptr, *Label17 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label22 = nullptr, *Label23 = nullptr;
    QToolButton* Picture1 = nullptr;
    QMenu* popup_menu = nullptr;
    QAction *activate_menu = nullptr, *popup_activate = nullptr, *reloadtriggers_menu = nullptr;
    QSystemTrayIcon* TrayIconData = nullptr;

Q_SIGNALS:
    // the window has unloaded: the program ends
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNameFields();
    QWidget* buildNowPlaying();
    QWidget* buildLastActionTab();
    QWidget* buildAgentTab();
    QWidget* buildRulesTab();
    QWidget* buildTestingTab();
    QWidget* buildCommentsTab();
    QGroupBox* buildPlayerFrame();
    void buildMenus();
    void buildTray();
    void connectHandlers();
    void setTabOrder(std::initializer_list<QWidget*> chain);

    bool attached() const { return m_shared && m_services; }
    QTimer& timer1();
    // the window back in normal state, in front, where the user left it
    void bringForward();
    bool hasTray() const;
    void moveEvent(QMoveEvent* event) override;
    // an error a handler ran into, or a message a rule answered, in a warning box
    void warn(const QString& message);
    bool ask(const QString& question);
    void showPlayer();
    // enables a button and the menu entries that press it; the tip says why it is off
    void offer(QAbstractButton* button, const QStringList& menuEntries, const QString& whyNot,
               const QString& toolTip);
    void afterPlayerStart(const PlayerStart& start);
    // the settings and the character's place, in one write; why they were not saved, or nothing
    QString saveAtExit();
    void reportLostSettings(const QString& failure);
    // Enter and leaving a name field
    void nameEntered(QLineEdit* box);
    void nameLeft(QLineEdit* box);

    Player* m_player = nullptr;
    Module1* m_shared = nullptr;
    Services* m_services = nullptr;
    std::unique_ptr<Watcher> m_watcher;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closingForTermination = false;
    bool m_settingsLost = false;
    // where the window stood when last shown in normal state
    std::optional<QPoint> m_normalPlace;
};
