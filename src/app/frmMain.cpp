// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"

#include "agent/AgentService.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int PlayerFoundIntervalMs = 500;
constexpr int PlayerMissingIntervalMs = 2000;

template <typename Widget>
Widget* named(Widget* widget, const char* name, const QString& toolTip = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}

// Labels that show text from outside (tags, file lines, typed names) never render markup.
QLabel* plainLabel(const char* name, const QString& text = {}, const QString& toolTip = {})
{
    auto* label = named(new QLabel(text), name, toolTip);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QScrollBar* verticalBar(const char* name, int minimum, int maximum, int step)
{
    auto* bar = named(new QScrollBar(Qt::Vertical), name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setMinimumHeight(90);
    return bar;
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Mixtalk"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(PlayerFoundIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);

    SSTab1 = named(new QTabWidget, "SSTab1");
    SSTab1->addTab(buildLastActionTab(), QStringLiteral("Last  Action"));
    SSTab1->addTab(buildAgentTab(), QStringLiteral("Agent"));
    SSTab1->addTab(buildRulesTab(), QStringLiteral("Rules"));
    SSTab1->addTab(buildTestingTab(), QStringLiteral("Testing"));
    SSTab1->addTab(buildCommentsTab(), QStringLiteral("Comnts / Trigs"));

    Command7 = named(new QPushButton(QStringLiteral("De&activate Mixtalk")), "Command7",
                     QStringLiteral("Activates or Deactivates Mixtalk"));
    Label2 = plainLabel("Label2", {}, QStringLiteral("The name of the artist currently playing"));
    Label4 = plainLabel("Label4", {}, QStringLiteral("The name of the song currently playing"));
    auto* nowPlaying = new QFormLayout;
    nowPlaying->addRow(QStringLiteral("Artist:"), Label2);
    nowPlaying->addRow(QStringLiteral("Song:"), Label4);

    auto* right = new QVBoxLayout;
    right->addWidget(buildPlayerFrame());
    right->addStretch();
    right->addWidget(Command7);

    auto* middle = new QHBoxLayout;
    middle->addWidget(SSTab1, 1);
    middle->addLayout(right);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildNameFields());
    layout->addLayout(middle, 1);
    layout->addLayout(nowPlaying);
    setCentralWidget(central);

    buildMenus();
}

frmMain::~frmMain() = default;

QWidget* frmMain::buildNameFields()
{
    Text1 = named(new QLineEdit, "Text1",
                  QStringLiteral("The name to be inserted as the #VIP variable in comments"));
    Text3 = named(new QLineEdit, "Text3",
                  QStringLiteral("The name to be inserted as the #DJname variable in comments"));
    Text4 = named(new QLineEdit, "Text4",
                  QStringLiteral("The name to be inserted as the #Station variable in comments"));
    Picture1 = named(new QLabel, "Picture1");
    Picture1->setPixmap(windowIcon().pixmap(48, 48));

    auto* names = new QWidget;
    auto* grid = new QGridLayout(names);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"&VIP Name", Text1}, {"DJ's &Name", Text3}, {"Station Na&me", Text4}};
    int column = 0;
    for (const auto& [caption, edit] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 1, column);
        ++column;
    }
    grid->addWidget(Picture1, 0, column, 2, 1);
    return names;
}

QWidget* frmMain::buildLastActionTab()
{
    Label8 = plainLabel("Label8");
    Label9 = plainLabel("Label9");
    Label9->setWordWrap(true);
    auto* frame = named(new QGroupBox, "Frame3");
    auto* form = new QFormLayout(frame);
    form->addRow(named(new QLabel(QStringLiteral("#/Animation")), "Label6"), Label8);
    form->addRow(named(new QLabel(QStringLiteral("Text Spoken")), "Label7"), Label9);
    return frame;
}

QWidget* frmMain::buildAgentTab()
{
    Combo1 = named(new QComboBox, "Combo1");
    Combo2 = named(new QComboBox, "Combo2");
    Label15 = plainLabel("Label15");
    VScroll1 = verticalBar("VScroll1", 1, 10, 1);
    VScroll1->setValue(4);
    Label17 = plainLabel(
        "Label17", {}, QStringLiteral("Enlarge/Shrink the Agent from normal size by this factor."));
    Check4 =
        named(new QCheckBox(QStringLiteral("DJ appears centre screen while talking")), "Check4",
              QStringLiteral("When checked, the Agent will appear in the centre of the "
                             "screen when talking"));
    Command12 = named(new QPushButton(QStringLiteral("Character &Options")), "Command12");

    auto* frame = named(new QGroupBox, "Frame7");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Character")), 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Language")), 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label15, 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Agent Size")), "Label18"), 0, 2);
    grid->addWidget(VScroll1, 1, 2, 3, 1);
    grid->addWidget(Label17, 1, 3);
    grid->addWidget(Check4, 3, 0, 1, 2);
    grid->addWidget(Command12, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return frame;
}

QWidget* frmMain::buildRulesTab()
{
    Check2 = named(new QCheckBox(QStringLiteral("DJ always talks at song transitions")), "Check2",
                   QStringLiteral("When checked the DJ will always talk at song transitions."));
    Check1 =
        named(new QCheckBox(QStringLiteral(
                  "Max # of transitions without the DJ talking, before it must talk")),
              "Check1",
              QStringLiteral("When checked the DJ must talk after # DJ-less song transitions."));
    VScroll2 = verticalBar("VScroll2", 0, 95, 5);
    Label20 = named(new QLabel(QStringLiteral("Chance of the DJ talking (%)")), "Label20");
    Label19 = plainLabel(
        "Label19", {},
        QStringLiteral("Probability of the DJ talking at song transitions (as a percentage)."));
    VScroll3 = verticalBar("VScroll3", 1, 5, 1);
    Label12 = plainLabel("Label12", {},
                         QStringLiteral("The number of DJ-less song transitions that can pass "
                                        "before the DJ must talk."));
    Check5 = named(new QCheckBox(QStringLiteral("DJ always visible on screen")), "Check5",
                   QStringLiteral("When checked the Agent is always visible, when unchecked the "
                                  "Agent will only appear when talking"));
    Check6 = named(new QCheckBox(QStringLiteral("DJ Invisible")), "Check6",
                   QStringLiteral("When checked, the Agent will talk but the character is hidden"));

    auto* frame = named(new QGroupBox, "Frame4");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(Check2, 0, 0, 1, 4);
    grid->addWidget(Label20, 1, 0);
    grid->addWidget(VScroll2, 1, 1, 2, 1);
    grid->addWidget(Label19, 1, 2);
    grid->addWidget(Check1, 3, 0, 1, 4);
    grid->addWidget(VScroll3, 4, 1, 2, 1);
    grid->addWidget(Label12, 4, 2);
    grid->addWidget(Check5, 6, 0, 1, 4);
    grid->addWidget(Check6, 7, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    return frame;
}

QWidget* frmMain::buildTestingTab()
{
    Option3 = named(new QRadioButton(QStringLiteral("Comment")), "Option3",
                    QStringLiteral("When selected, comments will be tested"));
    Option4 = named(new QRadioButton(QStringLiteral("Trigger")), "Option4",
                    QStringLiteral("When selected, triggers will be tested"));
    Option3->setChecked(true);
    Text2 =
        named(new QLineEdit, "Text2", QStringLiteral("Enter a valid comment or trigger number"));
    Command1 = named(new QPushButton(QStringLiteral("&Test")), "Command1",
                     QStringLiteral("Speak the comment or trigger entered"));
    Command1->setEnabled(false);
    auto* specific =
        named(new QGroupBox(QStringLiteral("Test a Specific Configuration")), "Frame1");
    auto* row = new QHBoxLayout(specific);
    row->addWidget(Option3);
    row->addWidget(named(new QLabel(QStringLiteral("or")), "Label25"));
    row->addWidget(Option4);
    row->addWidget(named(new QLabel(QStringLiteral("Cfg Line #")), "Label10"));
    row->addWidget(Text2);
    row->addWidget(Command1);

    Text5 = named(new QLineEdit, "Text5",
                  QStringLiteral("Enter any text to be tested when Test Phrase is pressed"));
    Command9 = named(new QPushButton(QStringLiteral("T&est Phrase")), "Command9");
    Command9->setEnabled(false);
    auto* phrase = named(new QGroupBox(QStringLiteral("Test a Phrase")), "Frame6");
    auto* phraseRow = new QHBoxLayout(phrase);
    phraseRow->addWidget(Text5, 1);
    phraseRow->addWidget(Command9);

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(specific);
    layout->addWidget(phrase);
    layout->addStretch();
    return tab;
}

QWidget* frmMain::buildCommentsTab()
{
    Command13 = named(new QPushButton(QStringLiteral("&Comments")), "Command13",
                      QStringLiteral("Display and Edit the Comments.txt file."));
    Command14 = named(new QPushButton(QStringLiteral("&Triggers")), "Command14",
                      QStringLiteral("Display and Edit the Triggers.txt file."));
    Option1 = named(new QRadioButton(QStringLiteral("Picked randomly")), "Option1",
                    QStringLiteral("When selected, comments are picked randomly from the "
                                   "Comments.txt file"));
    Option2 = named(new QRadioButton(QStringLiteral("Picked in sequence")), "Option2",
                    QStringLiteral("When selected, comments are picked in order from the "
                                   "Comments.txt file"));
    Check3 = named(new QCheckBox(QStringLiteral("Disallow song-specific comments")), "Check3",
                   QStringLiteral("Check this box to stop song specific comments (when the MP3 "
                                  "Tags or the MP3 file names are wrong)"));
    Check8 = named(new QCheckBox(QStringLiteral("Use Triggers")), "Check8",
                   QStringLiteral("When checked, triggers loaded from Triggers.txt are active"));
    Label13 = plainLabel("Label13");
    Label22 = plainLabel("Label22");
    Label23 = named(new QLabel(QStringLiteral("Triggers Loaded")), "Label23");

    auto* order = named(new QGroupBox(QStringLiteral("Comments are ")), "Frame2");
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(Option1);
    orderLayout->addWidget(Option2);

    auto* frame = named(new QGroupBox, "Frame5");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Edit:")), 0, 0);
    grid->addWidget(Command13, 0, 1);
    grid->addWidget(Command14, 0, 2);
    grid->addWidget(order, 1, 0, 1, 3);
    grid->addWidget(Check3, 2, 0, 1, 3);
    grid->addWidget(Check8, 3, 0, 1, 3);
    grid->addWidget(Label13, 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Comments Loaded")), 4, 1, 1, 2);
    grid->addWidget(Label22, 5, 0);
    grid->addWidget(Label23, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    return frame;
}

QGroupBox* frmMain::buildPlayerFrame()
{
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&Command2, {"Command2", "&Play"}},
        {&Command5, {"Command5", "Pa&use"}},
        {&Command3, {"Command3", "&Stop"}},
        {&Command6, {"Command6", "Fa&de"}},
        {&Command4, {"Command4", "&Next"}},
        {&Command8, {"Command8", "&Visual"}},
        {&Command10, {"Command10", "&Open/Close Winamp"}},
    };
    auto* frame = named(new QGroupBox(QStringLiteral("Winamp")), "Frame8");
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [member, names] : buttons) {
        *member = named(new QPushButton(QString::fromUtf8(names.second)), names.first);
        layout->addWidget(*member);
    }
    Check7 = named(new QCheckBox(QStringLiteral("Auto Open/Close Winamp with Mixtalk")), "Check7");
    layout->addWidget(Check7);
    return frame;
}

void frmMain::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setParent(this);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file_menu"));
    item(file, "activate_menu", QStringLiteral("De&activate"));
    file->addSeparator();
    connect(item(file, "exit_menu", QStringLiteral("E&xit")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* config = menuBar()->addMenu(QStringLiteral("&Config"));
    config->setObjectName(QStringLiteral("config_menu"));
    item(config, "reloadcomments_menu", QStringLiteral("&Reload Comments"));
    reloadtriggers_menu = item(config, "reloadtriggers_menu", QStringLiteral("Reload &Triggers"));

    popup_menu = new QMenu(QStringLiteral("PopUp"), this);
    popup_menu->setObjectName(QStringLiteral("popup_menu"));
    connect(item(popup_menu, "popup_exit", QStringLiteral("E&xit")), &QAction::triggered, this,
            &QWidget::close);
}

void frmMain::attach(Module1& shared, Services& services)
{
    m_shared = &shared;
    m_services = &services;
    delete m_winamp;
    m_winamp = new WinampLink(shared, services.players);
}

void frmMain::Form_Load()
{
    Module1& shared = *m_shared;
    const qint32 status = m_winamp->PlayerStatus();
    if (status == WinampLink::Playing || status == WinampLink::Paused) {
        m_winamp->CmdStopAfterTrack();
        shared.Song.StopRequested = true;
    }
    show();
    setWindowState(Qt::WindowNoState);
    activateWindow();
    Timer1.start();
}

void frmMain::Timer1_Timer()
{
    Module1& shared = *m_shared;
    shared.SettingsLoading = false;
    if (!m_winamp->FindWinamp() && !shared.TestRequested) {
        Label2->setText(QStringLiteral("Winamp not running"));
        Label4->setText(QStringLiteral("Winamp not running"));
        Timer1.setInterval(PlayerMissingIntervalMs);
        return;
    }
    Timer1.setInterval(PlayerFoundIntervalMs);
}

void frmMain::removeTrayIcon() {}

void frmMain::Form_Unload()
{
    if (m_unloaded || !m_shared)
        return;
    m_unloaded = true;
    Timer1.stop();
    // whatever fails on the way out, the program still ends
    try {
        Module1& shared = *m_shared;
        SaveSettings(shared, *m_services);
        SaveAgentPosition(shared, *m_services);
        if (Check7->isChecked() && m_winamp->PlayerStatus() >= WinampLink::Playing &&
            !shared.WinampPath.isEmpty())
            m_winamp->ClosePlayer();
        removeTrayIcon();
        if (shared.Character) {
            shared.Character = nullptr;
            m_services->agent.unload(shared.Settings.AgentName);
        }
    } catch (const std::exception& error) {
        qWarning("mixtalk: while closing: %s", error.what());
    }
    Q_EMIT unloaded();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}
