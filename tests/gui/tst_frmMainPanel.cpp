// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ElidedLabel.h"
#include "dj/ResetDefaults.h"
#include "panel/Control.h"
#include "support/LibraryFiles.h"
#include "support/MainWindowFixture.h"
#include "support/NextModal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Returns, in the order given, each name whose widget or action exists and is disabled; a name
// matching neither is left out, so it reads as enabled.
QStringList disabledOf(const frmMain& window, const QStringList& names)
{
    QStringList disabled;
    for (const QString& name : names) {
        const QWidget* widget = window.findChild<QWidget*>(name);
        const QAction* action = window.findChild<QAction*>(name);
        // A name can match both a widget and an action; either one being disabled is enough.
        if ((widget && !widget->isEnabled()) || (action && !action->isEnabled()))
            disabled.append(name);
    }
    return disabled;
}

// The order matters: results of disabledOf are compared as lists against these.
const QStringList ChanceControls = {QStringLiteral("Check1"),   QStringLiteral("Label19"),
                                    QStringLiteral("VScroll2"), QStringLiteral("Label20"),
                                    QStringLiteral("VScroll3"), QStringLiteral("Label12")};
// Mixes a menu action with widgets; disabledOf checks both kinds of object.
const QStringList TriggerControls = {QStringLiteral("reloadtriggers_menu"),
                                     QStringLiteral("Label22"), QStringLiteral("Label23"),
                                     QStringLiteral("Option4")};

} // namespace

// GUI tests of the main window's panel: the control table, captions and tips, the enabling rules
// between controls, the Enter and Tab keys, the tester, reloads and the reset to defaults.
class tst_frmMainPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rules reach the window's controls through the control table: every entry must name a
    // control of the window, of its kind and with its caption.
    void theControlTableMatchesTheWindow()
    {
        MainWindowFixture m;
        // Each entry is looked up by the class its kind implies; a missing control or one of the
        // wrong class leaves control null and fails the check with the entry's name.
        for (const ControlInfo& entry : Controls::all()) {
            const QString name = QString::fromLatin1(entry.objectName);
            const QString caption = QString::fromUtf8(entry.caption);
            QObject* control = nullptr;
            QString text;
            switch (entry.kind) {
            case ControlKind::TextBox:
                control = m.window.findChild<QLineEdit*>(name);
                break;
            case ControlKind::Label:
            // Both label kinds are plain QLabel objects on the window.
            case ControlKind::ValueLabel:
                if (auto* label = m.window.findChild<QLabel*>(name)) {
                    control = label;
                    text = label->text();
                }
                break;
            case ControlKind::List:
                control = m.window.findChild<QComboBox*>(name);
                break;
            case ControlKind::ScrollBar:
                control = m.window.findChild<QScrollBar*>(name);
                break;
            case ControlKind::CheckBox:
            case ControlKind::OptionButton:
            case ControlKind::Button:
                if (auto* button = m.window.findChild<QAbstractButton*>(name)) {
                    // A check box must be a QCheckBox, an option button a QRadioButton, and a
                    // plain button anything that is neither.
                    const bool kindMatches = entry.kind == ControlKind::CheckBox
                                                 ? qobject_cast<QCheckBox*>(button) != nullptr
                                             : entry.kind == ControlKind::OptionButton
                                                 ? qobject_cast<QRadioButton*>(button) != nullptr
                                                 : !qobject_cast<QCheckBox*>(button) &&
                                                       !qobject_cast<QRadioButton*>(button);
                    control = kindMatches ? button : nullptr;
                    text = button->text();
                }
                break;
            case ControlKind::MenuEntry:
                if (auto* action = m.window.findChild<QAction*>(name)) {
                    control = action;
                    text = action->text();
                }
                break;
            }
            QVERIFY2(control, qPrintable(name));
            // Text boxes, lists and scroll bars gather no text here, so their entries must have an
            // empty caption or the comparison fails.
            if (!caption.isEmpty())
                QCOMPARE(text, caption);
        }
    }

    // The row tag is the control's object name; an empty caption or tip means the control must
    // show none.
    void everyControlCarriesItsCaptionAndTip_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        const auto row = [](const char* name, const char* caption, const char* tip) {
            QTest::newRow(name) << QString::fromUtf8(caption) << QString::fromUtf8(tip);
        };
        row("Check1", "Max # of transitions without the DJ talking, before it must talk",
            "When checked the DJ must talk after # DJ-less song transitions.");
        row("Check2", "DJ always talks at song transitions",
            "When checked the DJ will always talk at song transitions.");
        row("Check3", "Disallow song-specific comments",
            "Check this box to stop song specific comments (when the MP3 Tags or the MP3 file "
            "names are wrong)");
        row("Check4", "DJ appears centre screen while talking",
            "When checked, the Agent will appear in the centre of the screen when talking");
        row("Check5", "DJ always visible on screen",
            "When checked the Agent is always visible, when unchecked the Agent will only appear "
            "when talking");
        row("Check6", "DJ Invisible",
            "When checked, the Agent will talk but the character is hidden");
        row("Check7", "Auto Open/Close Winamp with Mixtalk",
            "When checked Winamp will open and close with Mixtalk");
        row("Check8", "Use Triggers", "When checked, triggers loaded from Triggers.txt are active");
        row("Option1", "Picked randomly",
            "When selected, comments are picked randomly from the Comments.txt file");
        row("Option2", "Picked in sequence",
            "When selected, comments are picked in order from the Comments.txt file");
        row("Option3", "Comment", "When selected, comments will be tested");
        row("Option4", "Trigger", "When selected, triggers will be tested");
        row("Command1", "&Test", "Speak the comment or trigger entered");
        row("Command2", "&Play", "Plays the selected Winamp song");
        row("Command3", "&Stop", "Stops Winamp");
        row("Command4", "&Next", "Move to the next song");
        row("Command5", "Pa&use", "Pauses Winamp");
        row("Command6", "Fa&de", "Fades out the song then stops Winamp");
        row("Command7", "De&activate Mixtalk", "Activates or Deactivates Mixtalk");
        row("Command8", "&Visual", "Start/Stop the Winamp Visualisation plugin");
        row("Command9", "T&est Phrase", "Speak the test phrase");
        row("Command10", "&Open/Close Winamp", "Open or Close Winamp");
        row("Command11", "&Clear Phrase", "Clears the Test a Phrase text box");
        // Command12 is expected to carry no tip.
        row("Command12", "Character &Options", "");
        row("Command13", "&Comments", "Display and Edit the Comments.txt file.");
        row("Command14", "&Triggers", "Display and Edit the Triggers.txt file.");
        row("Text1", "", "The name to be inserted as the #VIP variable in comments");
        row("Text2", "", "Enter a valid comment or trigger number");
        row("Text3", "", "The name to be inserted as the #DJname variable in comments");
        row("Text4", "", "The name to be inserted as the #Station variable in comments");
        row("Text5", "", "Enter any text to be tested when Test Phrase is pressed");
        row("Combo1", "", "Change to another installed MS Agent character");
        row("Combo2", "",
            "To change to a non-English language you must have both a non-English MS Agent "
            "language AND a non-English Text to Speech (TTS) engine installed");
        row("Label2", "", "The name of the artist currently playing");
        row("Label4", "", "The name of the song currently playing");
        row("Label6", "#/Animation", "");
        row("Label7", "Text Spoken", "");
        row("Label8", "",
            "# is the config file entry number / Animation is the currrent Agent animation");
        row("Label9", "", "The text the Agent spoke");
        row("Label10", "Cfg Line #", "");
        row("Label12", "",
            "The number of DJ-less song transitions that can pass before the DJ must talk.");
        row("Label15",
            "You must have both a non-English MS Agent language installed plus a corresponding "
            "non-English Text To Speech engine to use a non-English Language.",
            "");
        row("Label17", "", "Enlarge/Shrink the Agent from normal size by this factor.");
        row("Label18", "Agent Size", "");
        row("Label19", "", "Probability of the DJ talking at song transitions (as a percentage).");
        row("Label20", "Chance of the DJ talking (%)", "");
        row("Label23", "Triggers Loaded", "");
        row("Label25", "or", "");
        row("Frame1", "Test a Specific Configuration", "");
        row("Frame2", "Comments are ", "");
        row("Frame6", "Test a Phrase", "");
        row("Frame8", "Winamp", "");
    }

    void everyControlCarriesItsCaptionAndTip()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        // A bare frmMain without the fixture, so captions and tips must come from construction
        // alone.
        frmMain window;
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QWidget* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->toolTip(), tip);
        QString shown;
        // The caption is a button's text, a label's text or a group box's title; any other control
        // shows an empty caption here.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            shown = frame->title();
        QCOMPARE(shown, caption);
    }

    void aLongTitleEndsInAnEllipsisAndIsWholeInItsTooltip()
    {
        MainWindowFixture m;
        // 640 pixels wide, too narrow for the long title below.
        m.window.resize(640, 480);
        m.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.window));
        const QString title = QStringLiteral("An Extraordinarily Long Title of a Song That Goes "
                                             "On and On Past Any Window (Extended Remix)");
        m.services.panel.setText(Control::CurrentSong, title);
        ElidedLabel* song = m.window.Label4;
        // The shown text ends in the ellipsis character, and what precedes it is a prefix of the
        // title.
        QVERIFY2(song->text().endsWith(QChar(0x2026)), qPrintable(song->text()));
        QVERIFY(title.startsWith(song->text().chopped(1)));
        // The elided text must fit the label's contents width.
        QVERIFY(song->fontMetrics().horizontalAdvance(song->text()) <=
                song->contentsRect().width());
        QCOMPARE(song->toolTip(), title);
        // MIXTALK_SCREENSHOTS=folder: the frame as the documentation shows it
        if (const QString folder = qEnvironmentVariable("MIXTALK_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(m.window.findChild<QWidget*>(QStringLiteral("Frame9"))
                        ->grab()
                        .save(folder + QStringLiteral("/now-playing.png")));
        QCOMPARE(m.services.panel.text(Control::CurrentSong), title); // the DJ reads it whole

        m.window.resize(1600, 480);
        // QTRY because the label is laid out again through events after the resize.
        QTRY_COMPARE(song->text(), title); // room enough: the whole title again
        // Once the title fits, the tooltip goes back to the label's usual description.
        QCOMPARE(song->toolTip(), QStringLiteral("The name of the song currently playing"));

        // A short title replaces a cut one with no ellipsis and the usual tooltip.
        m.services.panel.setText(Control::CurrentSong, QStringLiteral("Rain Again"));
        QCOMPARE(song->text(), QStringLiteral("Rain Again"));
        QCOMPARE(song->toolTip(), QStringLiteral("The name of the song currently playing"));
    }

    // Before the first tick, changes to the controls must not reach the settings or the enabling
    // rules; after it, they must.
    void guardedHandlersDoNothingBeforeTheFirstTick()
    {
        MainWindowFixture m;
        m.installDefault(QStringLiteral("triggers.txt"));
        // Stored as "0" so Check2 starts unticked and the chance controls start enabled.
        m.f.writeSetting(QStringLiteral("DJAlwaysAppears"), QStringLiteral("0"));
        m.loadSettings();
        // Set to 3 so a reset to 0 after the tick can be told apart from the untouched value.
        m.f.shared.Song.DjlessCount = 3;

        m.window.Check2->setChecked(true);
        m.window.VScroll2->setValue(60);
        m.window.VScroll3->setValue(1);
        m.window.Check8->setChecked(true);
        // Ticking Check2 before the tick leaves all six chance controls on, the chance at 75, the
        // labels at their loaded values and the count at 3.
        QCOMPARE(disabledOf(m.window, ChanceControls), QStringList());
        QCOMPARE(m.f.shared.Settings.ChancePercent, 75);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("75"));
        QCOMPARE(m.window.Label12->text(), QStringLiteral("2"));
        QCOMPARE(m.f.shared.Song.DjlessCount, 3);
        // Check8's tick before the first tick neither enables the trigger controls nor loads
        // triggers.
        QCOMPARE(disabledOf(m.window, TriggerControls), TriggerControls);
        QVERIFY(!m.f.shared.Triggers.TriggersLoaded);

        m.firstTick();
        m.window.Check2->setChecked(false);
        // The chance bar reads upside down: value 60 shows and stores 40 percent.
        m.window.VScroll2->setValue(60);
        // The must-talk bar also reads upside down: value 2 gives 4 transitions.
        m.window.VScroll3->setValue(2);
        // Check8 is ticked again, because the tick before the first tick had no effect and
        // setChecked(true) on a ticked box would emit nothing.
        m.window.Check8->setChecked(false);
        m.window.Check8->setChecked(true);
        QCOMPARE(m.f.shared.Settings.ChancePercent, 40);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("40"));
        QCOMPARE(m.window.Label12->text(), QStringLiteral("4"));
        QCOMPARE(m.f.shared.Settings.MaxTransWithoutDj, 4);
        // The DJ-less count goes back to 0 once the must-talk setting changes after the tick.
        QCOMPARE(m.f.shared.Song.DjlessCount, 0);
        QVERIFY(m.f.shared.Triggers.TriggersLoaded);
        QCOMPARE(m.window.Label22->text(), QString::number(m.f.shared.Triggers.TriggerCount));
        QCOMPARE(disabledOf(m.window, TriggerControls), QStringList());
    }

    void check2AndCheck1RuleTheChanceControls()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        // By default Check2 is ticked, which turns all six chance controls off.
        QVERIFY(m.window.Check2->isChecked());
        QCOMPARE(disabledOf(m.window, ChanceControls), ChanceControls);

        m.window.Check1->setChecked(false);
        m.window.Check2->setChecked(false);
        // Unticking Check2 turns all six controls on even with Check1 unticked; only a change of
        // Check1 itself then turns its own two controls off.
        QCOMPARE(disabledOf(m.window, ChanceControls), QStringList());
        m.window.Check1->setChecked(true);
        m.window.Check1->setChecked(false);
        QCOMPARE(disabledOf(m.window, ChanceControls),
                 QStringList({QStringLiteral("VScroll3"), QStringLiteral("Label12")}));
        QVERIFY(!m.f.shared.Settings.MaxTransWithoutDjEnabled);

        // the chance follows the bar across a tick and untick of Check2
        m.window.VScroll2->setValue(60);
        m.window.Check2->setChecked(true);
        QCOMPARE(disabledOf(m.window, ChanceControls), ChanceControls);
        m.window.Check2->setChecked(false);
        QCOMPARE(m.window.VScroll2->value(), 60);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("40"));
        QVERIFY(!m.f.shared.Settings.DjAlwaysAppears);
    }

    void theBarsSpanTheirRangesInTheirSteps()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        m.window.Check2->setChecked(false);
        QScrollBar* chance = m.window.VScroll2;
        // Worked numbers: the chance bar at its minimum shows 100, one step on shows 95, at its
        // maximum 5, so each step is 5 percent.
        chance->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("100"));
        chance->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("95"));
        chance->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(m.window.Label19->text(), QStringLiteral("5"));

        QScrollBar* mustTalk = m.window.VScroll3;
        // The must-talk bar runs from 5 at its minimum to 1 at its maximum.
        mustTalk->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(m.window.Label12->text(), QStringLiteral("5"));
        mustTalk->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(m.window.Label12->text(), QStringLiteral("1"));
    }

    void check6RulesCheck5AndCheck8RulesTheTriggerControls()
    {
        MainWindowFixture m;
        m.installDefault(QStringLiteral("triggers.txt"));
        m.loadSettings();
        m.firstTick();
        // Check6 turns Check5 off and leaves it ticked; unticking Check6 turns Check5 back on.
        m.window.Check6->setChecked(true);
        QVERIFY(!m.window.Check5->isEnabled());
        QVERIFY(m.window.Check5->isChecked());
        m.window.Check6->setChecked(false);
        QVERIFY(m.window.Check5->isEnabled());

        QCOMPARE(disabledOf(m.window, TriggerControls), TriggerControls);
        m.window.Check8->setChecked(true);
        QCOMPARE(disabledOf(m.window, TriggerControls), QStringList());
        QVERIFY(!m.window.Label22->text().isEmpty());
        // Option4 is picked before triggers are switched off, to see where the selection goes.
        m.window.Option4->setChecked(true);
        m.window.Check8->setChecked(false);
        QCOMPARE(disabledOf(m.window, TriggerControls), TriggerControls);
        // Switching triggers off empties the count label.
        QCOMPARE(m.window.Label22->text(), QString());
        // the loaded triggers stay in memory
        QVERIFY(m.f.shared.Triggers.TriggersLoaded);
        m.window.Check8->setChecked(true);
        // Turning triggers back on finds Option3 selected: switching triggers off moved the tester
        // back to comments.
        QVERIFY(m.window.Option3->isChecked());
    }

    // Rows fix which texts enable Test: 12 or "12abc" or "0.5" with 12 comments; nothing for 13,
    // zero, a negative, empty text, letters or no loaded comments; with 3 triggers, 3 but not 4.
    void theTesterEnablesTestForALoadedEntryOnly_data()
    {
        QTest::addColumn<int>("comments");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("enabled");
        QTest::addRow("last comment") << 12 << false << "12" << true;
        QTest::addRow("beyond the comments") << 12 << false << "13" << false;
        QTest::addRow("zero") << 12 << false << "0" << false;
        QTest::addRow("negative") << 12 << false << "-1" << false;
        QTest::addRow("empty") << 12 << false << "" << false;
        QTest::addRow("letters") << 12 << false << "abc" << false;
        QTest::addRow("number then letters") << 12 << false << "12abc" << true;
        QTest::addRow("half") << 12 << false << "0.5" << true;
        QTest::addRow("no comments loaded") << 0 << false << "1" << false;
        QTest::addRow("last trigger") << 12 << true << "3" << true;
        QTest::addRow("beyond the triggers") << 12 << true << "4" << false;
    }

    void theTesterEnablesTestForALoadedEntryOnly()
    {
        QFETCH(int, comments);
        QFETCH(bool, trigger);
        QFETCH(QString, number);
        QFETCH(bool, enabled);
        MainWindowFixture m;
        // CommentCount takes a qint16, hence the cast.
        m.f.shared.Comments.CommentCount = qint16(comments);
        m.f.shared.Triggers.TriggerCount = 3;
        (trigger ? m.window.Option4 : m.window.Option3)->setChecked(true);
        // "x" first so that setting the row's text is always a change and emits textChanged, even
        // for the empty row.
        m.window.Text2->setText(QStringLiteral("x"));
        m.window.Text2->setText(number);
        QCOMPARE(m.window.Command1->isEnabled(), enabled);
    }

    // With 12 comments, 3 triggers and number 5, switching kinds must change Test's state at once,
    // without the number being typed again.
    void switchingToTriggersDisablesTestAtOnce()
    {
        MainWindowFixture m;
        m.f.shared.Comments.CommentCount = 12;
        m.f.shared.Triggers.TriggerCount = 3;
        m.window.Text2->setText(QStringLiteral("5"));
        QVERIFY(m.window.Command1->isEnabled());
        m.window.Option4->click();
        QVERIFY(!m.window.Command1->isEnabled());
        m.window.Option3->click();
        QVERIFY(m.window.Command1->isEnabled());
    }

    void enterMovesOnAndStoresTheCutName()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        m.window.show();
        QApplication::setActiveWindow(&m.window);
        QVERIFY(QTest::qWaitForWindowActive(&m.window));
        const QString sixty(60, u'x');

        m.window.Text1->setFocus();
        m.window.Text1->setText(sixty);
        // Leaving Text1 by a mouse focus change stores all 60 characters as VipName.
        m.window.Text5->setFocus(Qt::MouseFocusReason);
        QCOMPARE(m.f.shared.Settings.VipName, sixty);

        m.window.Text1->setFocus();
        // Return moves focus to Text3 and stores only the first 50 characters, while the box keeps
        // all 60.
        QTest::keyClick(m.window.Text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.window.Text3);
        QCOMPARE(m.f.shared.Settings.VipName, sixty.left(50));
        QCOMPARE(m.window.Text1->text(), sixty);

        m.window.Text3->setText(sixty);
        m.window.Text5->setFocus(Qt::MouseFocusReason);
        // Leaving Text3 stores its first 50 characters as DjName.
        QCOMPARE(m.f.shared.Settings.DjName, sixty.left(50));

        m.window.Text4->setFocus();
        m.window.Text4->setText(QStringLiteral("Radio Mixtalk"));
        // The keypad Enter key also moves on, here from Text4 to the Next button, and stores the
        // station name.
        QTest::keyClick(m.window.Text4, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), m.window.Command4);
        QCOMPARE(m.window.Command4->text(), QStringLiteral("&Next"));
        QCOMPARE(m.f.shared.Settings.StationName, QStringLiteral("Radio Mixtalk"));
    }

    void tabRunsThroughTheNamesTheTabsAndThePlayerButtons()
    {
        MainWindowFixture m;
        m.window.show();
        QApplication::setActiveWindow(&m.window);
        QVERIFY(QTest::qWaitForWindowActive(&m.window));
        // The first page is selected so the Tab stops on it are known.
        m.window.SSTab1->setCurrentIndex(0);
        m.window.Text1->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Thirteen presses cover the names, the tab widget, the seven player buttons, Check7 and
        // Command7.
        for (int i = 0; i < 13; ++i) {
            QWidget* focused = QApplication::focusWidget();
            // the tab widget hands its focus to its bar
            visited.append(qobject_cast<QTabBar*>(focused) ? focused->parent()->objectName()
                                                           : focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"Text1", "Text3", "Text4", "SSTab1", "Command2", "Command5",
                                       "Command3", "Command6", "Command4", "Command8", "Command10",
                                       "Check7", "Command7"}));
    }

    void aPhraseEnablesTestPhraseAndClearEmptiesIt()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        QVERIFY(!m.window.Command9->isEnabled());
        // Typing a phrase enables Test Phrase; #Station is replaced by the stored station name
        // when it is spoken.
        m.window.Text5->setText(QStringLiteral("On #Station"));
        QVERIFY(m.window.Command9->isEnabled());
        m.window.Command9->click();
        QCOMPARE(m.f.traceLines().last(), QStringLiteral("Speak\tOn Zazode Zoze Z.E."));
        // Clearing the phrase must also turn Test Phrase off again.
        m.window.Command11->click();
        QCOMPARE(m.window.Text5->text(), QString());
        QVERIFY(!m.window.Command9->isEnabled());
    }

    void aTriggersFileThatCannotBeReadIsNamedInAWarning()
    {
        MainWindowFixture m;
        m.installDefault(QStringLiteral("triggers.txt"));
        QByteArray broken = m.f.folder.read(QStringLiteral("triggers.txt"));
        // An unterminated quote appended to the default file makes it unreadable.
        broken.append("\"no closing quote\n");
        m.f.folder.write(QStringLiteral("triggers.txt"), broken);
        m.loadSettings();
        m.firstTick();

        QString warning;
        answerNextMessageBox(QMessageBox::Ok, &warning);
        m.window.Check8->setChecked(true);
        QVERIFY2(warning.contains(QStringLiteral("triggers.txt")), qPrintable(warning));
        // After the failed load the reload entry stays on, so the file can be loaded again.
        QVERIFY(m.window.reloadtriggers_menu->isEnabled());
    }

    void aReloadMessageShowsTheFilesTextAsItStands()
    {
        MainWindowFixture m;
        m.installDefault(QStringLiteral("comments.txt"));
        m.loadSettings();
        m.firstTick();
        // Keeps the first five lines of the default file and adds one line whose text holds
        // markup.
        const QByteArray header =
            m.f.folder.read(QStringLiteral("comments.txt")).split('\n').mid(0, 5).join('\n');
        const QByteArray marked = header + "\n\"<b>big</b>\" \"Hello\"\r\n";
        m.f.folder.write(QStringLiteral("comments.txt"), marked);

        QString text;
        Qt::TextFormat format = Qt::RichText;
        onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        m.window.findChild<QAction*>(QStringLiteral("reloadcomments_menu"))->trigger();
        QVERIFY2(text.contains(QStringLiteral("<b>big</b>")), qPrintable(text));
        // The box shows the tags as written because its text format is plain.
        QCOMPARE(format, Qt::PlainText);
    }

    void aReloadOfAnUnusableFileKeepsTheCommentsItCounts()
    {
        MainWindowFixture m;
        m.installDefault(QStringLiteral("comments.txt"));
        m.loadSettings();
        // The character is given the default animations before the first tick, ahead of the
        // reload.
        LibraryFiles::giveCharacter(m.f, LibraryFiles::defaultAnimations());
        m.firstTick();
        QAction* reload = m.window.findChild<QAction*>(QStringLiteral("reloadcomments_menu"));
        reload->trigger();
        // The default file yields 90 comments, the count every failed reload must keep.
        QCOMPARE(m.window.Label13->text(), QStringLiteral("90"));

        // Two unusable files: one holding only a line break and one of 300 identical bytes; each
        // must be refused with a message while the 90 comments stay loaded.
        for (const QByteArray& unusable : {QByteArray("\r\n"), QByteArray(300, '\x9c')}) {
            m.f.folder.write(QStringLiteral("comments.txt"), unusable);
            QString message;
            answerNextMessageBox(QMessageBox::Ok, &message);
            reload->trigger();
            QVERIFY2(message.contains(QStringLiteral("comments loaded before are still in use")),
                     qPrintable(message));
            QCOMPARE(m.window.Label13->text(), QStringLiteral("90"));
            QVERIFY(m.f.shared.Comments.CommentsLoaded);
            QCOMPARE(m.f.shared.Comments.CommentCount, 90);
        }
    }

    void aCharacterThatCannotBeLoadedIsNamedInAWarning()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        // A name added by hand to the list, which has no character behind it.
        m.window.Combo1->addItem(QStringLiteral("GHOST"));
        m.window.Combo1->setCurrentIndex(m.window.Combo1->count() - 1);

        QString warning;
        answerNextMessageBox(QMessageBox::Ok, &warning);
        // Emitted by hand because setCurrentIndex changes the selection without emitting
        // activated, which only user interaction sends.
        Q_EMIT m.window.Combo1->activated(m.window.Combo1->currentIndex());
        QVERIFY2(warning.contains(QStringLiteral("GHOST"), Qt::CaseInsensitive),
                 qPrintable(warning));
        // After the failed load a character is still held.
        QVERIFY(m.f.shared.Character);
    }

    void aResetAnsweredNoChangesNothing()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        m.window.Text1->setText(QStringLiteral("Somebody"));
        m.f.shared.Settings.VipName = QStringLiteral("Somebody");
        m.window.Check2->setChecked(false);
        m.window.Check4->setChecked(true);
        m.window.VScroll1->setValue(5);
        // Registry writes, trace lines and the scale label are captured so any change after a No
        // answer shows up.
        const int writes = m.f.registry.writes();
        const QStringList trace = m.f.traceLines();
        const QString scale = m.window.Label17->text();

        QString question;
        answerNextMessageBox(QMessageBox::No, &question);
        m.window.findChild<QAction*>(QStringLiteral("defaults_menu"))->trigger();
        // The question asked must be the reset question itself.
        QCOMPARE(question, ResetQuestion);
        QCOMPARE(m.f.registry.writes(), writes);
        QCOMPARE(m.f.traceLines(), trace);
        QCOMPARE(m.window.Text1->text(), QStringLiteral("Somebody"));
        QCOMPARE(m.f.shared.Settings.VipName, QStringLiteral("Somebody"));
        QVERIFY(!m.window.Check2->isChecked());
        QVERIFY(m.window.Check4->isChecked());
        QCOMPARE(m.window.Label17->text(), scale);
        QCOMPARE(disabledOf(m.window, ChanceControls), QStringList());
    }

    void aResetAnsweredYesPutsTheDefaultsBackAndSavesThem()
    {
        MainWindowFixture m;
        m.loadSettings();
        m.firstTick();
        m.window.Text1->setText(QStringLiteral("Somebody"));
        m.f.shared.Settings.VipName = QStringLiteral("Somebody");
        m.window.Check2->setChecked(false);

        QString question;
        answerNextMessageBox(QMessageBox::Yes, &question);
        m.window.findChild<QAction*>(QStringLiteral("defaults_menu"))->trigger();
        // The defaults come back: VIP is "You" on screen and in storage, Check2 is ticked again
        // and the chance controls are off.
        QCOMPARE(m.window.Text1->text(), QStringLiteral("You"));
        QCOMPARE(m.f.readSetting(QStringLiteral("VIP")), QStringLiteral("You"));
        QVERIFY(m.window.Check2->isChecked());
        QCOMPARE(disabledOf(m.window, ChanceControls), ChanceControls);
        // The reset must not leave the loading flag set.
        QVERIFY(!m.f.shared.SettingsLoading);
    }
};

QTEST_MAIN(tst_frmMainPanel)
#include "tst_frmMainPanel.moc"
