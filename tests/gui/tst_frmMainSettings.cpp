// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ElidedLabel.h"
#include "app/WidgetPanel.h"
#include "app/frmMain.h"
#include "dj/LoadSettings.h"
#include "settings/DjSettings.h"
#include "support/DjFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

// The settings load and save run against the real window's controls.
class tst_frmMainSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loads stored settings into the real window's controls, changes one control, then saves and
    // checks what was stored; the load runs with SettingsLoading set to true and the save with it
    // set to false.
    void loadFillsTheWindowsControlsAndSaveReadsThemBack()
    {
        DjFixture f;
        frmMain window;
        // The panel wraps the real window and takes the place of the fixture's in-memory panel, so
        // loading and saving read and write the window's own controls.
        WidgetPanel panel(window);
        Services services{f.store,
                          panel,
                          f.agent,
                          f.players,
                          f.windows,
                          f.desktop,
                          f.clock,
                          f.random,
                          f.events,
                          f.volume,
                          RegisteredPlayerProgram()};
        // The window is attached before LoadSettings runs, which then fills its controls.
        window.attach(f.shared, services);
        // The checks below expect this 3 to reach both Label12's text and VScroll3's value.
        f.writeSetting(QStringLiteral("MaxTransWithoutDJ"), QStringLiteral("3"));
        // With this 0, the checks below expect Check2 to be unchecked and VScroll2 to be enabled
        // after loading.
        f.writeSetting(QStringLiteral("DJAlwaysAppears"), QStringLiteral("0"));

        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
        QCOMPARE(window.Label12->text(), QStringLiteral("3"));
        QCOMPARE(window.VScroll3->value(), 3);
        QCOMPARE(window.VScroll1->value(), 8);
        QVERIFY(!window.Check2->isChecked());
        QVERIFY(window.VScroll2->isEnabled());
        QVERIFY(!window.reloadtriggers_menu->isEnabled());

        // Check4 is the only control changed between load and save; the save is expected to store
        // CentreAgent as "1", while the two values written before loading come back unchanged.
        window.Check4->setChecked(true);
        f.shared.SettingsLoading = false;
        SaveSettings(f.shared, services);
        QCOMPARE(f.readSetting(QStringLiteral("CentreAgent")), QStringLiteral("1"));
        QCOMPARE(f.readSetting(QStringLiteral("MaxTransWithoutDJ")), QStringLiteral("3"));
        QCOMPARE(f.readSetting(QStringLiteral("DJAlwaysAppears")), QStringLiteral("0"));
    }

    // Builds the window with nothing attached, so the captions checked here come from the window
    // alone.
    void theWindowCarriesItsCaptions()
    {
        frmMain window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Mixtalk"));
        // The tab texts are compared exactly, so the double space and the short forms must stay as
        // written.
        const QStringList tabs = {QStringLiteral("Last  Action"), QStringLiteral("Agent"),
                                  QStringLiteral("Rules"), QStringLiteral("Testing"),
                                  QStringLiteral("Comnts / Trigs")};
        QCOMPARE(window.SSTab1->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(window.SSTab1->tabText(i), tabs.at(i));
        // Each listed label must show its text as plain text and never read it as rich-text
        // markup.
        for (QLabel* label : std::initializer_list<QLabel*>{
                 window.Label2, window.Label4, window.Label8, window.Label9, window.Label12,
                 window.Label17, window.Label19})
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated moc file included at the end.
QTEST_MAIN(tst_frmMainSettings)
#include "tst_frmMainSettings.moc"
