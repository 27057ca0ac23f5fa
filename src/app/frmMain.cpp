// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/CharacterPlace.h"
#include "agent/Greeting.h"
#include "agent/LanguageList.h"
#include "app/ClearOfCharacter.h"
#include "app/ElidedLabel.h"
#include "common/Desktop.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "dialogs/Help.h"
#include "dialogs/frmAbout.h"
#include "dj/CharacterList.h"
#include "dj/LoadSettings.h"
#include "dj/Module1.h"
#include "dj/ResetDefaults.h"
#include "library/ConfigurationTester.h"
#include "library/EditAndReload.h"
#include "library/TriggersLoader.h"
#include "platform/paths/ProgramFolders.h"
#include "platform/players/Player.h"
#include "player/PlayerCommands.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "settings/SettingsPanel.h"
#include "settings/SettingsStore.h"
#include "talk/TestPhrase.h"
#include "watch/Watcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

namespace {

// Side of the square, in pixels, that Picture1's icon is drawn at in buildNameFields.
constexpr int PictureSize = 96;

// Used both as the window title and as the title of every warning and question box, so all dialogs
// carry the same caption.
const QString Title = QStringLiteral("Mixtalk");

// Object names matter beyond debugging: offer finds menu entries with findChild by name. An empty
// tool tip leaves the widget's tip unset rather than clearing it.
template <typename Widget>
Widget* named(Widget* widget, const char* name, const QString& toolTip = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}

// Labels never render markup: many show tags, file lines and names the user typed.
QLabel* plainLabel(const char* name, const QString& text = {}, const QString& toolTip = {})
{
    auto* label = named(new QLabel(text), name, toolTip);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that shows a value rather than a caption: framed like a read-only field.
QLabel* valueLabel(const char* name, const QString& toolTip = {})
{
    QLabel* label = plainLabel(name, {}, toolTip);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for five zeros in the label's own font, so a value of up to five digits fits
    // without resizing the layout.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    return label;
}

// A title of any length fits: cut with "…", whole in the tooltip.
ElidedLabel* nowPlayingLabel(const char* name, const QString& toolTip)
{
    auto* label = named(new ElidedLabel, name);
    label->setDescription(toolTip);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    return label;
}

QLabel* captionFor(const char* name, const QString& text, QWidget* buddy)
{
    QLabel* label = plainLabel(name, text);
    label->setBuddy(buddy);
    return label;
}

// Single and page steps are equal, so an arrow click and a click in the trough both move by step.
// For VScroll2 (0 to 95, step 5) that gives 20 jumps from one end to the other. Strong focus lets
// the bar take focus and join the tab chain set in the constructor.
QScrollBar* verticalBar(const char* name, int minimum, int maximum, int step, int value)
{
    auto* bar = named(new QScrollBar(Qt::Vertical), name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setValue(value);
    bar->setMinimumHeight(64);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QFrame* plainFrame(const char* name)
{
    // Named like the other frames but drawn without a border; the tab or group box around it
    // already frames it.
    auto* frame = named(new QFrame, name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// The entry stays in the menu's action list, but setParent hands its ownership to owner instead of
// the menu.
QAction* menuItem(QObject* owner, QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setParent(owner);
    return action;
}

// Separators get object names and an owner in the same way as entries, so every action built here
// is owned by the window.
void separator(QObject* owner, QMenu* menu, const char* name)
{
    QAction* gap = menu->addSeparator();
    gap->setObjectName(QString::fromLatin1(name));
    gap->setParent(owner);
}

// A null parent makes a top-level menu in the bar; otherwise the menu nests inside parent and bar
// is not used.
QMenu* subMenu(QMenu* parent, QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The program's picture, drawn from the installed SVG; a stock icon where it is missing.
QIcon programIcon()
{
    // The SVG is looked for only in the installed data folder. A missing or unreadable file makes
    // the renderer invalid, and the stock volume icon is used instead.
    const QString path = ProgramFolders::installedDataDir() + QStringLiteral("/mixtalk.svg");
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QApplication::style()->standardIcon(QStyle::SP_MediaVolume);
    QIcon icon;
    // One pixmap per listed size, so each place that shows the icon can pick a sharp size rather
    // than scaling a single bitmap.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        // A new QPixmap's contents are undefined; filling it with transparency keeps the corners
        // outside the drawing clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // The painter must finish before the pixmap is copied into the icon; otherwise the drawing
        // may not be complete in the copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The order of steps here matters. The window icon is set before buildNameFields, which copies it
// onto Picture1. Every button exists before buildMenus and connectHandlers, which capture their
// pointers. The tab order is set last, once every widget in the chain exists.
frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Title);
    setWindowIcon(programIcon());

    // buildNameFields also creates Picture1, which is placed in the right-hand column further
    // down.
    QWidget* names = buildNameFields();
    QWidget* nowPlaying = buildNowPlaying();
    SSTab1 = named(new QTabWidget, "SSTab1");
    SSTab1->addTab(buildLastActionTab(), QStringLiteral("Last  Action"));
    SSTab1->addTab(buildAgentTab(), QStringLiteral("Agent"));
    SSTab1->addTab(buildRulesTab(), QStringLiteral("Rules"));
    SSTab1->addTab(buildTestingTab(), QStringLiteral("Testing"));
    SSTab1->addTab(buildCommentsTab(), QStringLiteral("Comnts / Trigs"));

    Command7 = named(new QPushButton(QStringLiteral("De&activate Mixtalk")), "Command7",
                     QStringLiteral("Activates or Deactivates Mixtalk"));
    // One and a half times the normal button height, using integer division: a hint of 30 gives
    // 45, a hint of 25 gives 37.
    Command7->setMinimumHeight(Command7->sizeHint().height() * 3 / 2);

    auto* right = new QVBoxLayout;
    right->addWidget(buildPlayerFrame());
    right->addStretch();
    // Stretches above and below keep the picture centred between the player frame and the
    // activation button.
    right->addWidget(Picture1, 0, Qt::AlignHCenter);
    right->addStretch();
    right->addWidget(Command7);

    auto* middle = new QHBoxLayout;
    middle->addWidget(SSTab1, 1);
    middle->addLayout(right);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(names);
    layout->addLayout(middle, 1);
    layout->addWidget(nowPlaying);
    setCentralWidget(central);

    // Menus come after all the widgets: press connects each menu entry to an existing button
    // pointer, and a null pointer there would crash on the first trigger.
    buildMenus();
    buildTray();
    connectHandlers();
    // The explicit chain follows the visual order across the name fields, through every tab's
    // controls, to the player frame and Command7 last.
    setTabOrder({Text1,     Text3,    Text4,     SSTab1, Combo1,   Combo2,    VScroll1,  Check4,
                 Command12, Check2,   VScroll2,  Check1, VScroll3, Check5,    Check6,    Option3,
                 Option4,   Text2,    Command1,  Text5,  Command9, Command11, Command13, Command14,
                 Option1,   Option2,  Check3,    Check8, Command2, Command5,  Command3,  Command6,
                 Command4,  Command8, Command10, Check7, Command7});
}

frmMain::~frmMain() = default;

// Three name fields and the picture button. The fields are filtered by eventFilter, so Enter and
// focus-out reach the shared name handlers.
QWidget* frmMain::buildNameFields()
{
    Text1 = named(new QLineEdit, "Text1",
                  QStringLiteral("The name to be inserted as the #VIP variable in comments"));
    Text3 = named(new QLineEdit, "Text3",
                  QStringLiteral("The name to be inserted as the #DJname variable in comments"));
    Text4 = named(new QLineEdit, "Text4",
                  QStringLiteral("The name to be inserted as the #Station variable in comments"));
    Picture1 = named(new QToolButton, "Picture1",
                     QStringLiteral("Click to have the DJ say hello and goodbye"));
    // Reuses the window icon set in the constructor, shown at PictureSize square.
    Picture1->setIcon(windowIcon());
    Picture1->setIconSize(QSize(PictureSize, PictureSize));
    Picture1->setAutoRaise(true);
    // NoFocus keeps the picture out of keyboard focus; it is also left out of the tab chain.
    Picture1->setFocusPolicy(Qt::NoFocus);

    auto* names = named(new QGroupBox(QStringLiteral("Names")), "Frame14");
    auto* grid = new QGridLayout(names);
    grid->addWidget(captionFor("Label5", QStringLiteral("V&IP Name"), Text1), 0, 0);
    grid->addWidget(Text1, 1, 0);
    grid->addWidget(captionFor("Label11", QStringLiteral("D&J's Name"), Text3), 0, 1);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(captionFor("Label16", QStringLiteral("Station Na&me"), Text4), 0, 2);
    grid->addWidget(Text4, 1, 2);
    // Each box reports its key presses and focus changes to eventFilter before it handles them
    // itself.
    for (QLineEdit* box : {Text1, Text3, Text4})
        box->installEventFilter(this);
    return names;
}

QWidget* frmMain::buildNowPlaying()
{
    // Both show the current artist and song through the elided labels built above.
    Label2 = nowPlayingLabel("Label2", QStringLiteral("The name of the artist currently playing"));
    Label4 = nowPlayingLabel("Label4", QStringLiteral("The name of the song currently playing"));
    auto* frame = named(new QGroupBox(QStringLiteral("Now Playing")), "Frame9");
    auto* row = new QHBoxLayout(frame);
    row->addWidget(plainLabel("Label1", QStringLiteral("Artist")));
    row->addWidget(Label2, 1);
    row->addSpacing(8);
    row->addWidget(plainLabel("Label3", QStringLiteral("Song")));
    row->addWidget(Label4, 1);
    return frame;
}

QWidget* frmMain::buildLastActionTab()
{
    // Filled from elsewhere; this only builds the read-only field and its tip.
    Label8 = valueLabel("Label8", QStringLiteral("# is the config file entry number / Animation "
                                                 "is the currrent Agent animation"));
    Label9 = valueLabel("Label9", QStringLiteral("The text the Agent spoke"));
    Label9->setWordWrap(true);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An ignored horizontal size policy stops a long spoken sentence from widening the window; the
    // text wraps to the available width instead.
    Label9->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* frame = plainFrame("Frame3");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(plainLabel("Label6", QStringLiteral("#/Animation")));
    layout->addWidget(Label8);
    layout->addSpacing(6);
    layout->addWidget(plainLabel("Label7", QStringLiteral("Text Spoken")));
    layout->addWidget(Label9, 1);
    return frame;
}

QWidget* frmMain::buildAgentTab()
{
    Combo1 = named(new QComboBox, "Combo1", Combo1ToolTip);
    Combo2 = named(new QComboBox, "Combo2", Combo2ToolTip);
    Label15 = plainLabel("Label15", Label15Caption);
    Label15->setWordWrap(true);
    Label15->setEnabled(false); // a note, shown dimmed
    // Agent size bar: range 1 to 10, one step at a time, starting at 4.
    VScroll1 = verticalBar("VScroll1", 1, 10, 1, 4);
    Label17 = valueLabel(
        "Label17", QStringLiteral("Enlarge/Shrink the Agent from normal size by this factor."));
    Label17->setAlignment(Qt::AlignCenter);
    // The tip repeats the caption so the behaviour is explained on hover as well.
    Check4 =
        named(new QCheckBox(QStringLiteral("DJ appears centre screen while talking")), "Check4",
              QStringLiteral("When checked, the Agent will appear in the centre of the "
                             "screen when talking"));
    Command12 = named(new QPushButton(QStringLiteral("Character &Options")), "Command12");

    auto* size = new QGridLayout;
    // The caption spans both columns above the bar and its value label.
    size->addWidget(plainLabel("Label18", QStringLiteral("Agent Size")), 0, 0, 1, 2,
                    Qt::AlignHCenter);
    size->addWidget(VScroll1, 1, 0, Qt::AlignHCenter);
    size->addWidget(Label17, 1, 1, Qt::AlignVCenter);
    size->setRowStretch(2, 1);

    auto* choice = new QGridLayout;
    choice->addWidget(captionFor("Label21", QStringLiteral("Cha&racter"), Combo1), 0, 0);
    choice->addWidget(Combo1, 0, 1);
    choice->addWidget(captionFor("Label24", QStringLiteral("&Language"), Combo2), 1, 0);
    choice->addWidget(Combo2, 1, 1);
    choice->addWidget(Label15, 2, 1);
    choice->setColumnStretch(1, 1);

    auto* frame = plainFrame("Frame7");
    auto* grid = new QGridLayout(frame);
    grid->addLayout(choice, 0, 0);
    // The size column spans the three rows of choice, check box and options button on the left.
    grid->addLayout(size, 0, 1, 3, 1);
    grid->addWidget(Check4, 1, 0);
    grid->addWidget(Command12, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);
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
    // Chance bar: 0 to 95 in steps of 5, starting at 25. A vertical bar has its minimum at the
    // top.
    VScroll2 = verticalBar("VScroll2", 0, 95, 5, 25);
    Label20 = plainLabel("Label20", QStringLiteral("Chance of the DJ talking (%)"));
    Label19 = valueLabel(
        "Label19",
        QStringLiteral("Probability of the DJ talking at song transitions (as a percentage)."));
    // Bar for the number of DJ-less transitions: 1 to 5, starting at 4.
    VScroll3 = verticalBar("VScroll3", 1, 5, 1, 4);
    Label12 = valueLabel("Label12", QStringLiteral("The number of DJ-less song transitions that "
                                                   "can pass before the DJ must talk."));
    Check5 = named(new QCheckBox(QStringLiteral("DJ always visible on screen")), "Check5",
                   QStringLiteral("When checked the Agent is always visible, when unchecked the "
                                  "Agent will only appear when talking"));
    Check6 = named(new QCheckBox(QStringLiteral("DJ Invisible")), "Check6",
                   QStringLiteral("When checked, the Agent will talk but the character is hidden"));
    for (QLabel* value : {Label19, Label12})
        value->setAlignment(Qt::AlignCenter);

    auto* talking = named(new QGroupBox(QStringLiteral("Talking")), "Frame10");
    auto* grid = new QGridLayout(talking);
    grid->addWidget(Check2, 0, 0, 1, 4);
    grid->addWidget(Label20, 1, 0, 1, 4);
    grid->addWidget(VScroll2, 2, 1);
    grid->addWidget(Label19, 2, 2, Qt::AlignVCenter);
    grid->addWidget(Check1, 3, 0, 1, 4);
    grid->addWidget(VScroll3, 4, 1);
    grid->addWidget(Label12, 4, 2, Qt::AlignVCenter);
    // The narrow first column indents the bars beneath the check boxes that govern them, and the
    // last column takes the spare width.
    grid->setColumnMinimumWidth(0, 12);
    grid->setColumnStretch(3, 1);

    auto* visibility = named(new QGroupBox(QStringLiteral("Visibility")), "Frame11");
    auto* seen = new QVBoxLayout(visibility);
    seen->addWidget(Check5);
    seen->addWidget(Check6);

    auto* frame = plainFrame("Frame4");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(talking);
    layout->addWidget(visibility);
    layout->addStretch();
    return frame;
}

QWidget* frmMain::buildTestingTab()
{
    Option3 = named(new QRadioButton(QStringLiteral("Comment")), "Option3",
                    QStringLiteral("When selected, comments will be tested"));
    Option4 = named(new QRadioButton(QStringLiteral("Trigger")), "Option4",
                    QStringLiteral("When selected, triggers will be tested"));
    // Set before connectHandlers runs, so this initial choice runs no handler. The two option
    // buttons share the group box, which makes them exclusive.
    Option3->setChecked(true);
    Text2 =
        named(new QLineEdit, "Text2", QStringLiteral("Enter a valid comment or trigger number"));
    // Narrow enough for seven digits: room for a line number, not for free text.
    Text2->setMaximumWidth(Text2->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    Command1 = named(new QPushButton(QStringLiteral("&Test")), "Command1",
                     QStringLiteral("Speak the comment or trigger entered"));
    // Disabled from the start, before any line number has been typed.
    Command1->setEnabled(false);

    auto* specific =
        named(new QGroupBox(QStringLiteral("Test a Specific Configuration")), "Frame1");
    auto* row = new QHBoxLayout(specific);
    row->addWidget(Option3);
    row->addWidget(plainLabel("Label25", QStringLiteral("or")));
    row->addWidget(Option4);
    row->addSpacing(12);
    row->addWidget(captionFor("Label10", QStringLiteral("Cfg Line #"), Text2));
    row->addWidget(Text2);
    row->addStretch();
    row->addWidget(Command1);

    Text5 = named(new QLineEdit, "Text5",
                  QStringLiteral("Enter any text to be tested when Test Phrase is pressed"));
    Command9 = named(new QPushButton(QStringLiteral("T&est Phrase")), "Command9",
                     QStringLiteral("Speak the test phrase"));
    // Disabled from the start, like Test, while the phrase box is still empty.
    Command9->setEnabled(false);
    Command11 = named(new QPushButton(QStringLiteral("&Clear Phrase")), "Command11",
                      QStringLiteral("Clears the Test a Phrase text box"));
    auto* phrase = named(new QGroupBox(QStringLiteral("Test a Phrase")), "Frame6");
    auto* phraseLayout = new QGridLayout(phrase);
    phraseLayout->addWidget(Text5, 0, 0, 1, 3);
    phraseLayout->addWidget(Command9, 1, 1);
    phraseLayout->addWidget(Command11, 1, 2);
    phraseLayout->setColumnStretch(0, 1);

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
    // As with Option3, this default is set before the toggled handlers are connected.
    Option1->setChecked(true);
    Check3 = named(new QCheckBox(QStringLiteral("Disallow song-specific comments")), "Check3",
                   QStringLiteral("Check this box to stop song specific comments (when the MP3 "
                                  "Tags or the MP3 file names are wrong)"));
    Check8 = named(new QCheckBox(QStringLiteral("Use Triggers")), "Check8",
                   QStringLiteral("When checked, triggers loaded from Triggers.txt are active"));
    Label13 = valueLabel("Label13");
    Label22 = valueLabel("Label22");
    Label23 = plainLabel("Label23", QStringLiteral("Triggers Loaded"));
    // Counts are right-aligned so their digits line up with each other.
    for (QLabel* count : {Label13, Label22})
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* edit = named(new QGroupBox(QStringLiteral("Edit")), "Frame12");
    auto* editRow = new QHBoxLayout(edit);
    editRow->addWidget(Command13);
    editRow->addWidget(Command14);
    editRow->addStretch();

    auto* order = named(new QGroupBox(QStringLiteral("Comments are ")), "Frame2");
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(Option1);
    orderLayout->addWidget(Option2);

    auto* loaded = named(new QGroupBox(QStringLiteral("Loaded")), "Frame13");
    auto* counts = new QGridLayout(loaded);
    counts->addWidget(Label13, 0, 0);
    counts->addWidget(plainLabel("Label14", QStringLiteral("Comments Loaded")), 0, 1);
    counts->addWidget(Label22, 1, 0);
    counts->addWidget(Label23, 1, 1);
    counts->setColumnStretch(1, 1);

    auto* options = named(new QGroupBox(QStringLiteral("Options")), "Frame15");
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(Check3);
    optionsLayout->addWidget(Check8);

    auto* frame = plainFrame("Frame5");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(edit, 0, 0);
    grid->addWidget(loaded, 0, 1);
    grid->addWidget(order, 1, 0);
    grid->addWidget(options, 1, 1);
    grid->setRowStretch(2, 1);
    return frame;
}

QGroupBox* frmMain::buildPlayerFrame()
{
    // Each row holds the address of a frmMain field, so the loop below can both create the button
    // and store it in its member.
    struct Button
    {
        QPushButton** member;
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const Button buttons[] = {
        {&Command2, "Command2", "&Play", "Plays the selected Winamp song"},
        {&Command5, "Command5", "Pa&use", "Pauses Winamp"},
        {&Command3, "Command3", "&Stop", "Stops Winamp"},
        {&Command6, "Command6", "Fa&de", "Fades out the song then stops Winamp"},
        {&Command4, "Command4", "&Next", "Move to the next song"},
        {&Command8, "Command8", "&Visual", "Start/Stop the Winamp Visualisation plugin"},
    };
    auto* frame = named(new QGroupBox(QStringLiteral("Winamp")), "Frame8");
    auto* grid = new QGridLayout(frame);
    int index = 0;
    for (const Button& button : buttons) {
        *button.member = named(new QPushButton(QString::fromUtf8(button.caption)), button.name,
                               QString::fromUtf8(button.toolTip));
        // Two buttons per row: index 0 gives row 0, column 0 (Play), and index 5 gives row 2,
        // column 1 (Visual). Rows 0 to 2 are filled, which is why Command10 starts at row 3.
        grid->addWidget(*button.member, index / 2, index % 2);
        ++index;
    }
    Command10 = named(new QPushButton(QStringLiteral("&Open/Close Winamp")), "Command10",
                      QStringLiteral("Open or Close Winamp"));
    grid->addWidget(Command10, 3, 0, 1, 2);
    Check7 = named(new QCheckBox(QStringLiteral("Auto Open/Close Winamp with Mixtalk")), "Check7",
                   QStringLiteral("When checked Winamp will open and close with Mixtalk"));
    grid->addWidget(Check7, 4, 0, 1, 2);
    return frame;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    // A menu entry clicks the button rather than calling the handler, so it takes the same path.
    // QAbstractButton::click does nothing on a disabled button, so a button that offer disabled
    // stays inert from the menu as well. The button is the connection's context, so the link is
    // dropped if the button goes away.
    const auto press = [this](QAction* action, QAbstractButton* button) {
        connect(action, &QAction::triggered, button, [button] { button->click(); });
    };
    // For entries with no button, the action calls the frmMain slot directly.
    const auto run = [this](QAction* action, void (frmMain::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu* file = subMenu(nullptr, bar, "file_menu", QStringLiteral("&File"));
    // Kept as a member, unlike most entries, so other code can reach the File menu's activation
    // entry.
    activate_menu = menuItem(this, file, "activate_menu", QStringLiteral("De&activate"));
    press(activate_menu, Command7);
    separator(this, file, "gap_menu");
    // Exit goes through close, so closeEvent and Form_Unload run exactly as they do when the
    // window's close box is used.
    connect(menuItem(this, file, "exit_menu", QStringLiteral("E&xit")), &QAction::triggered, this,
            &QWidget::close);

    // the player commands, in the main menu and again in the tray's menu
    using Names = std::array<const char*, 8>;
    // The eight names are, in order: open/close, visualisation, separator, play, pause, stop,
    // fade, next. Names 0 and 1 must match the names showPlayer passes to offer, or those entries
    // would not follow the player's state.
    const auto playerCommands = [&](QMenu* menu, const Names& names) {
        // a disabled entry's tip says why
        menu->setToolTipsVisible(true);
        press(menuItem(this, menu, names[0], QStringLiteral("&Open/Close Winamp")), Command10);
        press(menuItem(this, menu, names[1], QStringLiteral("Start/Stop &Visualisation")),
              Command8);
        separator(this, menu, names[2]);
        press(menuItem(this, menu, names[3], QStringLiteral("&Play")), Command2);
        press(menuItem(this, menu, names[4], QStringLiteral("Pa&use")), Command5);
        press(menuItem(this, menu, names[5], QStringLiteral("&Stop")), Command3);
        press(menuItem(this, menu, names[6], QStringLiteral("Fa&de")), Command6);
        press(menuItem(this, menu, names[7], QStringLiteral("&Next")), Command4);
    };
    // Main menu set; its first two names are the ones offer looks up for the menu bar.
    playerCommands(subMenu(nullptr, bar, "winamp_menu", QStringLiteral("&Winamp")),
                   Names{"OC_Winamp_Menu", "menu_StartVis", "menuB_b", "play_menu", "pause_menu",
                         "stop_menu", "fade_menu", "next_menu"});

    QMenu* agent = subMenu(nullptr, bar, "agent_menu", QStringLiteral("A&gent"));
    connect(menuItem(this, agent, "agentproperties_menu", QStringLiteral("Agent &Properties")),
            &QAction::triggered, this, [this] { SSTab1->setCurrentIndex(1); });
    connect(menuItem(this, agent, "AppearRules_menu", QStringLiteral("Appearance &Rules")),
            &QAction::triggered, this, [this] { SSTab1->setCurrentIndex(2); });
    press(menuItem(this, agent, "properties_menu", QStringLiteral("Character &Options")),
          Command12);

    QMenu* config = subMenu(nullptr, bar, "config_menu", QStringLiteral("&Config"));
    press(menuItem(this, config, "Comments_menu", QStringLiteral("Edit &Comments")), Command13);
    press(menuItem(this, config, "triggers_menu", QStringLiteral("Edit &Triggers")), Command14);
    separator(this, config, "anotherblank");
    run(menuItem(this, config, "reloadcomments_menu", QStringLiteral("&Reload Comments")),
        &frmMain::reloadcomments_menu_Click);
    // Kept as a member, like activate_menu, so this entry can be reached later.
    reloadtriggers_menu =
        menuItem(this, config, "reloadtriggers_menu", QStringLiteral("Reload &Triggers"));
    run(reloadtriggers_menu, &frmMain::reloadtriggers_menu_Click);
    separator(this, config, "anotherbloodygap");
    run(menuItem(this, config, "defaults_menu", QStringLiteral("&Set Defaults")),
        &frmMain::defaults_menu_Click);

    // never in the menu bar: the tray icon's and the character's right click open it
    popup_menu = new QMenu(QStringLiteral("PopUp"), this);
    // Owned by the window but never added to the bar. Form_Resize hands it to the tray icon, and
    // showPopupMenu opens it at a given point.
    popup_menu->setObjectName(QStringLiteral("popup_menu"));
    run(menuItem(this, popup_menu, "popup_restore", QStringLiteral("&Restore")),
        &frmMain::popup_restore_Click);
    popup_activate = menuItem(this, popup_menu, "popup_activate", QStringLiteral("De&activate"));
    press(popup_activate, Command7);
    // A second copy of the player commands under separate names, so offer updates the popup
    // entries together with the menu bar entries.
    playerCommands(subMenu(popup_menu, nullptr, "popup_winamp", QStringLiteral("&Winamp")),
                   Names{"OC_Winamp_popup", "popup_StartVis", "pop_b", "popup_play", "popup_pause",
                         "popup_stop", "popup_fade", "popup_next"});
    separator(this, popup_menu, "popup_blank");
    connect(menuItem(this, popup_menu, "popup_exit", QStringLiteral("E&xit")), &QAction::triggered,
            this, &QWidget::close);

    QMenu* help = subMenu(nullptr, bar, "help_menu", QStringLiteral("&Help"));
    QAction* contents = menuItem(this, help, "open_mixtalkhtm_menu", QStringLiteral("&Contents"));
    // An application-wide shortcut, so F1 opens the help from any window of the program, not only
    // when this one has focus.
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    contents->setShortcutContext(Qt::ApplicationShortcut);
    run(contents, &frmMain::open_mixtalkhtm_menu_Click);
    separator(this, help, "blank_blank");
    run(menuItem(this, help, "about_menu", QStringLiteral("&About")), &frmMain::about_menu_Click);
}

void frmMain::buildTray()
{
    // Created here but not shown. Form_Resize shows it on minimise, and restoreFromTray or
    // Form_Unload hides it.
    TrayIconData = new QSystemTrayIcon(windowIcon(), this);
    TrayIconData->setObjectName(QStringLiteral("TrayIconData"));
    TrayIconData->setToolTip(TipActivated);
    connect(TrayIconData, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A single click or a double click restores the window. A right click is left to
                // the context menu that Form_Resize attaches.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    restoreFromTray();
            });
}

void frmMain::connectHandlers()
{
    // Command buttons fire on clicked, which comes only from a real or programmatic click, never
    // from a state change.
    const std::pair<QAbstractButton*, void (frmMain::*)()> buttons[] = {
        {Command1, &frmMain::Command1_Click},   {Command2, &frmMain::Command2_Click},
        {Command3, &frmMain::Command3_Click},   {Command4, &frmMain::Command4_Click},
        {Command5, &frmMain::Command5_Click},   {Command6, &frmMain::Command6_Click},
        {Command7, &frmMain::Command7_Click},   {Command8, &frmMain::Command8_Click},
        {Command9, &frmMain::Command9_Click},   {Command10, &frmMain::Command10_Click},
        {Command11, &frmMain::Command11_Click}, {Command12, &frmMain::Command12_Click},
        {Command13, &frmMain::Command13_Click}, {Command14, &frmMain::Command14_Click},
        {Picture1, &frmMain::Picture1_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, handler);

    // a box set from code runs its handler as a click does; the guarded ones stay inert
    // while the settings load
    const std::pair<QAbstractButton*, void (frmMain::*)()> boxes[] = {
        {Check1, &frmMain::Check1_Click},   {Check2, &frmMain::Check2_Click},
        {Check3, &frmMain::Check3_Click},   {Check4, &frmMain::Check4_Click},
        {Check5, &frmMain::Check5_Click},   {Check6, &frmMain::Check6_Click},
        {Check7, &frmMain::Check7_Click},   {Check8, &frmMain::Check8_Click},
        {Option1, &frmMain::Option1_Click}, {Option2, &frmMain::Option2_Click},
        {Option3, &frmMain::Option3_Click}, {Option4, &frmMain::Option4_Click},
    };
    // toggled fires when a box turns off as well as on. Switching from Option3 to Option4
    // therefore runs both Option3_Click and Option4_Click, and Text2_Change runs twice. Option1
    // and Option2 likewise both run on one switch.
    for (const auto& [box, handler] : boxes)
        connect(box, &QAbstractButton::toggled, this, handler);

    // valueChanged also fires on setValue from code, so loading a value into a bar runs its
    // handler too.
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMain::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &frmMain::VScroll2_Change);
    connect(VScroll3, &QScrollBar::valueChanged, this, &frmMain::VScroll3_Change);
    // textChanged also fires on setText and clear from code; that is how Command11's clear reaches
    // Text5_Change.
    connect(Text2, &QLineEdit::textChanged, this, &frmMain::Text2_Change);
    connect(Text5, &QLineEdit::textChanged, this, &frmMain::Text5_Change);
    // the user's pick only: filling the lists while the settings load must not switch
    connect(Combo1, &QComboBox::activated, this, &frmMain::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmMain::Combo2_Click);
}

// Links each widget to the one before it: a chain A, B, C sets A→B and then B→C. An empty chain or
// a single widget sets nothing.
void frmMain::setTabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Until this runs, attached() is false and every handler below returns without acting. The Watcher
// receives the shared module in two roles, together with the transition taken from it. A second
// call replaces the previous Watcher.
void frmMain::attach(Module1& shared, Services& services)
{
    m_shared = &shared;
    m_services = &services;
    m_watcher = std::make_unique<Watcher>(shared, shared, TransitionOf(shared), services);
}

// The assertion only checks in debug builds: calling this, or timer1, before attach dereferences a
// null pointer in a release build.
Watcher& frmMain::watcher()
{
    Q_ASSERT(m_watcher);
    return *m_watcher;
}

QTimer& frmMain::timer1()
{
    return watcher().Timer1;
}

// Assumes attach has run, since both m_shared and m_services are dereferenced without a check.
void frmMain::Form_Load()
{
    Module1& shared = *m_shared;
    WinampLink winamp(shared, m_services->players);
    const qint32 status = winamp.PlayerStatus();
    // When Winamp is already playing or paused, it is asked to stop after the current track, and
    // the request is recorded in the shared song state.
    if (status == WinampLink::Playing || status == WinampLink::Paused) {
        winamp.CmdStopAfterTrack();
        shared.Song.StopRequested = true;
    }
    show();
    bringForward();
    // The watcher timer starts only once the window is shown; m_loaded then marks the start-up as
    // finished.
    timer1().start();
    m_loaded = true;
}

void frmMain::bringForward()
{
    // an icon left in the tray after Restore answers no right click while the window is shown
    TrayIconData->setContextMenu(nullptr);
    // a window manager may place a window that was hidden anew: it goes back where it stood
    const std::optional<QPoint> place = m_normalPlace;
    // Clears only the minimised bit and keeps others, so a window that was maximised comes back
    // maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // The saved place was copied before this point because showing the window and its placement
    // can fire moveEvent, which would overwrite m_normalPlace.
    show();
    // Moves back only when the window manager has actually put the window somewhere else, which
    // avoids a needless move.
    if (place && pos() != *place)
        move(*place);
    raise();
    activateWindow();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Only positions of a visible window in its normal state are recorded, so a minimise or
    // maximise never becomes the place bringForward restores.
    if (isVisible() &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_normalPlace = pos();
}

void frmMain::keepClearOfCharacter()
{
    // Before attach there is no character or desktop to measure against, so nothing moves.
    if (attached())
        moveClearOfCharacter(*this, *m_shared, m_services->desktop);
}

bool frmMain::hasTray() const
{
    // False before attach, because the desktop service is reached through m_services.
    return attached() && m_services->desktop.hasTray();
}

QMenu* frmMain::trayMenu() const
{
    return TrayIconData->contextMenu();
}

void frmMain::Form_Resize()
{
    // Runs on every state change but acts only when the window has just been minimised.
    if (!(windowState() & Qt::WindowMinimized))
        return;
    // without a tray the window stays in the task bar, where the user finds it again
    if (!hasTray())
        return;
    // hiding while the state change is still being delivered confuses some window managers
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires, so a window restored in the meantime is not hidden.
        if (isMinimized())
            hide();
    });
    // The tray menu is attached only while the window is in the tray; bringForward removes it
    // again.
    TrayIconData->setContextMenu(popup_menu);
    TrayIconData->show();
}

void frmMain::changeEvent(QEvent* event)
{
    // The base class handles the event first; only window state changes reach Form_Resize.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMain::restoreFromTray()
{
    // a click on an icon left in the tray after "Restore" does nothing
    if (isVisible() && !isMinimized())
        return;
    // Unlike popup_restore_Click, this also hides the tray icon.
    bringForward();
    removeTrayIcon();
}

void frmMain::popup_restore_Click()
{
    // Leaves the tray icon shown; bringForward has already removed its menu.
    bringForward();
}

void frmMain::showPopupMenu(QPoint globalPosition)
{
    // Opens the same popup as the tray icon at a screen position, without blocking.
    popup_menu->popup(globalPosition);
}

void frmMain::removeTrayIcon()
{
    TrayIconData->hide();
}

bool frmMain::trayIconVisible() const
{
    return TrayIconData->isVisible();
}

void frmMain::setTrayTip(const QString& tip)
{
    TrayIconData->setToolTip(tip);
}

QString frmMain::trayTip() const
{
    return TrayIconData->toolTip();
}

void frmMain::warn(const QString& message)
{
    // Empty means nothing to report. Handlers such as Command13_Click and
    // reloadtriggers_menu_Click pass a result straight here, so an empty string simply shows no
    // box.
    if (message.isEmpty())
        return;
    // the message may quote a file, a player's name or a path
    QMessageBox box(QMessageBox::Warning, Title, message, QMessageBox::Ok, this);
    // Plain text, so that angle brackets or ampersands in the message are shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool frmMain::ask(const QString& question)
{
    QMessageBox box(QMessageBox::Question, Title, question, QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setTextFormat(Qt::PlainText);
    // No is the default, so pressing Enter without reading the question does not confirm it.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void frmMain::setPlayer(Player* player)
{
    // Drops every connection from the old player to this window before switching, so a replaced
    // player can no longer update the status line.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player)
        connect(m_player, &Player::changed, this, &frmMain::showPlayer);
    // Runs right away so the status bar and buttons match the new player, including a null one.
    showPlayer();
}

void frmMain::showPlayer()
{
    const QString noPlayer = QStringLiteral("Mixtalk follows no player (--player none).");
    QString line = noPlayer;
    if (m_player) {
        // The text depends on whether the player can be reached: its name when it can, the reason
        // it cannot otherwise.
        line = m_player->isReachable()
                   ? QStringLiteral("Player: %1").arg(m_player->name())
                   : QStringLiteral("Winamp not running: %1").arg(m_player->unreachableReason());
    }
    statusBar()->showMessage(line);
    // With no player, visualisation is disabled with the no-player sentence as its reason.
    // Open/close gets an empty reason and so stays enabled.
    offer(Command8, {QStringLiteral("menu_StartVis"), QStringLiteral("popup_StartVis")},
          m_player ? m_player->visualisationUnavailable() : noPlayer,
          QStringLiteral("Start/Stop the Winamp Visualisation plugin"));
    offer(Command10, {QStringLiteral("OC_Winamp_Menu"), QStringLiteral("OC_Winamp_popup")},
          m_player ? m_player->openCloseUnavailable() : QString(),
          QStringLiteral("Open or Close Winamp"));
}

void frmMain::offer(QAbstractButton* button, const QStringList& menuEntries, const QString& whyNot,
                    const QString& toolTip)
{
    // An empty reason enables the button with its usual tip. A non-empty reason disables it and
    // shows the reason instead, e.g. Command8 with no player shows the no-player sentence.
    button->setEnabled(whyNot.isEmpty());
    button->setToolTip(whyNot.isEmpty() ? toolTip : whyNot);
    for (const QString& name : menuEntries) {
        // An entry whose name is not found is skipped; the button is still updated.
        if (auto* entry = findChild<QAction*>(name)) {
            entry->setEnabled(whyNot.isEmpty());
            // When enabled, a menu entry's tip becomes its own caption, replacing any earlier
            // reason.
            entry->setToolTip(whyNot.isEmpty() ? entry->text() : whyNot);
        }
    }
}

void frmMain::afterPlayerStart(const PlayerStart& start)
{
    // The window comes forward only after a player actually started. A non-empty error is shown
    // either way, and warn ignores an empty one.
    if (start.started)
        bringForward();
    warn(start.error);
}

void frmMain::Form_Unload()
{
    // Runs its body once: m_unloaded blocks a second close. When not attached it returns without
    // setting the flag, so a later call after attach still runs.
    if (m_unloaded || !attached())
        return;
    m_unloaded = true;
    // Stopped first, so no watcher tick can act on state that is being torn down below.
    timer1().stop();
    // a talk under way ends here: the DJ restarts nothing once the program is gone
    m_shared->DjActive = false;
    // Filled only by saveAtExit; it is reported after the try block so that a later throw cannot
    // stop the report.
    QString saveFailure;
    // whatever fails on the way out, the program still ends
    try {
        Module1& shared = *m_shared;
        saveFailure = saveAtExit();
        ClosePlayerAtExit(shared, *m_services);
        removeTrayIcon();
        if (shared.Character) {
            // The shared pointer is cleared before the agent unloads the character by name, so
            // nothing else can use it during the unload.
            shared.Character = nullptr;
            m_services->agent.unload(shared.Settings.AgentName);
        }
    } catch (const std::exception& error) {
        qWarning("mixtalk: while closing: %s", error.what());
    }
    if (!saveFailure.isEmpty())
        reportLostSettings(saveFailure);
    // Emitted once per real unload, after saving and cleanup, including when saving failed.
    Q_EMIT unloaded();
}

QString frmMain::saveAtExit()
{
    // The whole save goes through one batch; commit returns failure text, empty when the settings
    // were written.
    SettingsStore::Batch batch(m_services->store);
    SaveSettings(*m_shared, *m_services);
    // the place also when the settings have not finished loading, which SaveSettings skips
    SaveAgentPosition(*m_shared, *m_services);
    return batch.commit();
}

void frmMain::reportLostSettings(const QString& failure)
{
    // Recorded even when no dialog is shown, so other code can learn that the settings were lost.
    m_settingsLost = true;
    const QString message = QStringLiteral("The settings were not saved. %1.").arg(failure);
    // Always written to standard error and flushed at once, so the message survives even when the
    // process ends straight after.
    std::fprintf(stderr, "mixtalk: %s\n", qPrintable(message));
    std::fflush(stderr);
    // During termination no modal box is shown; only the stderr line remains.
    if (!m_closingForTermination)
        warn(message);
}

void frmMain::closeForTermination()
{
    // The flag must be set before close, because close runs Form_Unload and reportLostSettings
    // synchronously.
    m_closingForTermination = true;
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // The close is always accepted; nothing here can cancel the program's exit.
    event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only the three name boxes have this filter installed, so any line edit seen here is Text1,
    // Text3 or Text4.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nameEntered(box);
            // Returning true consumes Return and Enter, so the box itself never sees the key.
            return true;
        }
    } else if (box && event->type() == QEvent::FocusOut) {
        // Focus-out is observed but not consumed; it still reaches the box below.
        nameLeft(box);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::nameEntered(QLineEdit* box)
{
    // moving on first lets the box's LostFocus store its value; the cut one stored here wins
    QWidget* next = box == Text1   ? static_cast<QWidget*>(Text3)
                    : box == Text3 ? static_cast<QWidget*>(Text4)
                                   : static_cast<QWidget*>(Command4);
    // Order of focus: Text1 to Text3, Text3 to Text4, Text4 to the Next button, Command4. Moving
    // focus sends this box a focus-out, so nameLeft runs before the key handler below.
    next->setFocus(Qt::TabFocusReason);
    if (!attached())
        return;
    // Focus moves even before attach; only the shared handlers need it.
    if (box == Text1)
        ::Text1_KeyPress(*m_shared, *m_services, EnterKey);
    else if (box == Text3)
        ::Text3_KeyPress(*m_shared, *m_services, EnterKey);
    else
        ::Text4_KeyPress(*m_shared, *m_services, EnterKey);
}

void frmMain::nameLeft(QLineEdit* box)
{
    if (!attached())
        return;
    // Any box other than Text1 and Text3 is treated as Text4.
    if (box == Text1)
        ::Text1_LostFocus(*m_shared, *m_services);
    else if (box == Text3)
        ::Text3_LostFocus(*m_shared, *m_services);
    else
        ::Text4_LostFocus(*m_shared, *m_services);
}

// --- the player buttons and the activation switch

void frmMain::Command7_Click()
{
    // The shared handler receives the watcher timer and a callback, so it can change the tray tip
    // without knowing about this window.
    if (attached())
        ::Command7_Click(*m_shared, *m_services, timer1(),
                         [this](const QString& tip) { setTrayTip(tip); });
}

void frmMain::Command2_Click()
{
    // Play: timer and tray-tip callback, the same as the activation switch.
    if (attached())
        ::Command2_Click(*m_shared, *m_services, timer1(),
                         [this](const QString& tip) { setTrayTip(tip); });
}

void frmMain::Command3_Click()
{
    // Stop: timer and tray-tip callback, the same as Play.
    if (attached())
        ::Command3_Click(*m_shared, *m_services, timer1(),
                         [this](const QString& tip) { setTrayTip(tip); });
}

void frmMain::Command4_Click()
{
    // Next: timer and tray-tip callback, the same as Play.
    if (attached())
        ::Command4_Click(*m_shared, *m_services, timer1(),
                         [this](const QString& tip) { setTrayTip(tip); });
}

void frmMain::Command5_Click()
{
    // Pause takes neither the timer nor the tray tip.
    if (attached())
        ::Command5_Click(*m_shared, *m_services);
}

void frmMain::Command6_Click()
{
    // Fade: timer and tray-tip callback, the same as Play.
    if (attached())
        ::Command6_Click(*m_shared, *m_services, timer1(),
                         [this](const QString& tip) { setTrayTip(tip); });
}

void frmMain::Command8_Click()
{
    // Visualisation takes neither the timer nor the tray tip.
    if (attached())
        ::Command8_Click(*m_shared, *m_services);
}

void frmMain::Command10_Click()
{
    // The shared code asks its questions through ask, so each prompt is a modal Yes/No box with No
    // as the default. Its result goes to afterPlayerStart.
    if (attached())
        afterPlayerStart(::Command10_Click(
            *m_shared, *m_services, [this](const QString& question) { return ask(question); }));
}

void frmMain::Check7_Click()
{
    // The shared loading flag is passed along with the box click, and its result goes to
    // afterPlayerStart as Command10's does.
    if (attached())
        afterPlayerStart(::Check7_Click(*m_shared, m_shared->SettingsLoading, *m_services));
}

// --- the tester and the test phrase

void frmMain::Command1_Click()
{
    // Marks a test as wanted, sets the watcher's interval to the player-found value, then presses
    // Next through Command4. That click does nothing while Command4 is disabled.
    if (!attached())
        return;
    m_shared->TestRequested = true;
    timer1().setInterval(Watcher::PlayerFoundIntervalMs);
    Command4->click();
}

void frmMain::Option3_Click()
{
    // Both option buttons re-check the test button, since the same line number can be valid as a
    // comment and not as a trigger.
    Text2_Change();
}

void frmMain::Option4_Click()
{
    Text2_Change();
}

void frmMain::Text2_Change()
{
    if (attached())
        UpdateTestButton(*m_shared, *m_services);
}

void frmMain::Command9_Click()
{
    if (!attached())
        return;
    // Only RuntimeError is turned into a warning; any other exception passes on to the caller.
    try {
        ::Command9_Click(*m_shared, *m_shared, m_shared->Settings, *m_services, timer1());
    } catch (const RuntimeError& error) {
        warn(QStringLiteral("The test phrase could not be spoken: %1").arg(error.description()));
    }
}

void frmMain::Command11_Click()
{
    // Clearing fires textChanged, so Text5_Change runs as it does when the user deletes the text.
    Text5->clear();
}

void frmMain::Text5_Change()
{
    if (attached())
        ::Text5_Change(*m_services);
}

// --- the settings panel

void frmMain::Check1_Click()
{
    if (attached())
        ::Check1_Click(*m_shared, *m_services);
}

void frmMain::Check2_Click()
{
    // Passes the current comment count along with the change.
    if (attached())
        ::Check2_Click(*m_shared, *m_services, m_shared->Comments.CommentCount);
}

void frmMain::Check3_Click()
{
    if (attached())
        ::Check3_Click(*m_shared, *m_services);
}

void frmMain::Check8_Click()
{
    if (!attached())
        return;
    try {
        ::Check8_Click(*m_shared, *m_shared, *m_services);
    } catch (const RuntimeError& error) {
        // The warning text is built from the failing file's name and the error, through the shared
        // load-failure message.
        warn(LoadFailureMessage(*m_shared, *m_shared, QStringLiteral("triggers.txt"), error));
    }
}

void frmMain::Option1_Click()
{
    if (attached())
        ::Option1_Click(*m_shared, *m_services);
}

void frmMain::Option2_Click()
{
    if (attached())
        ::Option2_Click(*m_shared, *m_services);
}

void frmMain::VScroll2_Change()
{
    // The chance bar's handler also receives the comment count.
    if (attached())
        ::VScroll2_Change(*m_shared, *m_services, m_shared->Comments.CommentCount);
}

void frmMain::VScroll3_Change()
{
    // Passes the running count of DJ-less transitions.
    if (attached())
        ::VScroll3_Change(*m_shared, *m_services, m_shared->Song.DjlessCount);
}

// --- the character

void frmMain::Check4_Click()
{
    // Takes no arguments, yet is still gated on attach like the other handlers.
    if (attached())
        ::Check4_Click();
}

void frmMain::Check5_Click()
{
    if (attached())
        ::Check5_Click(*m_shared, *m_shared, *m_services);
}

void frmMain::Check6_Click()
{
    if (attached())
        ::Check6_Click(*m_shared, *m_shared, *m_services);
}

void frmMain::VScroll1_Change()
{
    if (attached())
        ::VScroll1_Change(*m_shared, *m_shared, *m_services);
}

void frmMain::Combo1_Click()
{
    if (!attached())
        return;
    // A failed character change shows a warning and leaves the window running; the description is
    // trimmed before it is put into the message.
    try {
        ::Combo1_Click(*m_shared, *m_services);
    } catch (const RuntimeError& error) {
        warn(QStringLiteral("Mixtalk could not change the character.\n\n%1")
                 .arg(error.description().trimmed()));
    }
}

void frmMain::Combo2_Click()
{
    if (attached())
        ::Combo2_Click(*m_shared, *m_shared, *m_services);
}

void frmMain::Command12_Click()
{
    // Opens the agent's property sheet directly, without going through a shared handler.
    if (attached())
        m_services->agent.showPropertySheet();
}

void frmMain::Picture1_Click()
{
    if (attached())
        ::Picture1_Click(*m_shared, *m_services);
}

// --- comments and triggers

void frmMain::Command13_Click()
{
    // An empty result means the edit went through, and warn then shows nothing.
    if (attached())
        warn(EditComments(*m_shared, *m_services));
}

void frmMain::Command14_Click()
{
    if (attached())
        warn(EditTriggers(*m_shared, *m_services));
}

void frmMain::reloadcomments_menu_Click()
{
    if (attached())
        warn(ReloadComments(*m_shared, *m_shared, m_shared->Settings, *m_services));
}

void frmMain::reloadtriggers_menu_Click()
{
    if (attached())
        warn(ReloadTriggers(*m_shared, *m_shared, *m_services));
}

void frmMain::defaults_menu_Click()
{
    if (!attached())
        return;
    // Anything but Yes, including closing the box, keeps the current settings.
    const auto answer = QMessageBox::question(this, ResetQuestionTitle, ResetQuestion,
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    warn(ResetToDefaults(*m_shared, *m_services));
    // After a reset the window is moved clear of the character again.
    keepClearOfCharacter();
}

// --- help

void frmMain::open_mixtalkhtm_menu_Click()
{
    if (!attached())
        return;
    // The failure message names the program folder in which the help page was looked for.
    if (!Help::Open(m_services->desktop, m_shared->ProgramFolder))
        warn(QStringLiteral("The help page mixtalk.htm in %1 could not be opened.")
                 .arg(m_shared->ProgramFolder));
}

void frmMain::about_menu_Click()
{
    if (!attached())
        return;
    // Modal and centred on the screen; it gets the store, desktop and windows services it needs.
    frmAbout about(m_services->store, m_services->desktop, m_services->windows, this);
    about.centreOnScreen();
    about.exec();
}
