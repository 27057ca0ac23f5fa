// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SystemInformation.h"
#include "dialogs/frmAbout.h"
#include "platform/windir/WindowsTree.h"
#include "settings/SettingsStore.h"
#include "support/FakeDesktop.h"
#include "support/MemoryRegistry.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// A desktop on which no program starts.
class RefusingDesktop : public FakeDesktop
{
public:
    // Records the call through the base class so it still appears in `started`, but reports
    // failure for every program.
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        FakeDesktop::startProgram(program, arguments);
        return false;
    }
};

// Writes a shell-script stub and adds owner-execute permission so the file counts as a runnable
// program; returns its full path.
QString makeProgram(const TempFolder& folder, const QString& name)
{
    const QString path = folder.write(name, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class tst_frmAbout : public QObject
{
    Q_OBJECT

    void setValue(const QString& key, const QString& name, const QString& text)
    {
        m_registry.setValue(RootKey::HKEY_LOCAL_MACHINE, key, name, RegistryValue::fromText(text));
    }

    TempFolder m_folder;
    MemoryRegistry m_registry;
    // Members are built in declaration order, so `m_registry` exists before `m_store` is built
    // over it, and `m_folder` exists before `m_windows` takes its path.
    SettingsStore m_store{m_registry};
    FakeDesktop m_desktop;
    WindowsTree m_windows{m_folder.path()};

private Q_SLOTS:
    void init()
    {
        // Runs before each test function. The registry is reassigned in place, so `m_store` keeps
        // working over the same object; files in `m_folder` are not removed and stay there for
        // later tests.
        m_registry = MemoryRegistry();
        // Cleared so each test sees only the programs it started itself.
        m_desktop.started.clear();
    }

    void showsItsCaptionsAndTheVersionLine()
    {
        frmAbout about(m_store, m_desktop, m_windows);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Mixtalk"));
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 2.0 - Build 62"));
        QCOMPARE(about.lblDescription->text(),
                 QStringLiteral("A Talking DJ for your Winamp MP3 Player."));
        QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
        for (QLabel* label : {about.lblTitle, about.Label1, about.Label2}) {
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    void okCloses()
    {
        frmAbout about(m_store, m_desktop, m_windows);
        // `exec()` blocks in its own event loop, so the click is queued first and fires once that
        // loop runs.
        QTimer::singleShot(0, about.cmdOK, &QPushButton::click);
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }

    void sitsInTheMiddleOfTheWorkArea()
    {
        // Worked example: (1001 - 500) / 2 = 250.5 becomes 250, and (700 - 301) / 2 = 199.5
        // becomes 199, so odd leftovers round down, giving (350, 239).
        m_desktop.area = QRect(100, 40, 1001, 700);
        frmAbout about(m_store, m_desktop, m_windows);
        about.resize(500, 301);
        about.centreOnScreen();
        QCOMPARE(about.pos(), QPoint(100 + 250, 40 + 199));
    }

    // Both a registered program and an MSINFO32.EXE in the location folder exist; only the
    // registered one is started. An empty returned string means the start succeeded.
    void theRegisteredProgramComesFirst()
    {
        const QString folder = m_folder.filePath(QStringLiteral("msinfo"));
        makeProgram(m_folder, QStringLiteral("msinfo/MSINFO32.EXE"));
        setValue(SystemInformation::MsinfoKey, QStringLiteral("PATH"),
                 QStringLiteral("/usr/bin/hardinfo"));
        setValue(SystemInformation::LocationKey, QStringLiteral("MSINFO"), folder);
        frmAbout about(m_store, m_desktop, m_windows);
        QCOMPARE(about.StartSysInfo(), QString());
        QCOMPARE(m_desktop.started, QList<QStringList>{{QStringLiteral("/usr/bin/hardinfo")}});
    }

    void theLocationFolderIsTheFallback()
    {
        // Only the location value is set here, and a lower-case msinfo32.exe in that folder is
        // enough for the fallback.
        const QString program = makeProgram(m_folder, QStringLiteral("tools/msinfo32.exe"));
        setValue(SystemInformation::LocationKey, QStringLiteral("MSINFO"),
                 m_folder.filePath(QStringLiteral("tools")));
        frmAbout about(m_store, m_desktop, m_windows);
        QCOMPARE(about.StartSysInfo(), QString());
        QCOMPARE(m_desktop.started, QList<QStringList>{{program}});
    }

    void unavailableWhenNothingCanBeStarted_data()
    {
        QTest::addColumn<bool>("located");
        QTest::addColumn<bool>("refused");
        QTest::addRow("no values") << false << false;
        QTest::addRow("a location without the program") << true << false;
        QTest::addRow("the registered program does not start") << false << true;
    }
    void unavailableWhenNothingCanBeStarted()
    {
        QFETCH(bool, located);
        QFETCH(bool, refused);
        // A location folder that does not contain any program.
        if (located)
            setValue(SystemInformation::LocationKey, QStringLiteral("MSINFO"),
                     m_folder.filePath(QStringLiteral("empty")));
        // The registered path is handed to `RefusingDesktop`, which reports that it failed to
        // start.
        if (refused)
            setValue(SystemInformation::MsinfoKey, QStringLiteral("PATH"),
                     QStringLiteral("/nowhere/hardinfo"));
        RefusingDesktop refusing;
        // In the refused row the separate refusing desktop is used, so `m_desktop.started` stays
        // empty in every row.
        frmAbout about(m_store, refused ? refusing : m_desktop, m_windows);
        QCOMPARE(about.StartSysInfo(),
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QVERIFY(m_desktop.started.isEmpty());
    }

    void theButtonShowsTheMessageInABox()
    {
        frmAbout about(m_store, m_desktop, m_windows);
        QString shown;
        QMessageBox::StandardButtons buttons;
        // Runs inside the message box's own modal loop. It records the box's text and buttons and
        // then accepts the box so that `click()` can return. A failed `QVERIFY` here only leaves
        // the lambda.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            buttons = box->standardButtons();
            box->accept();
        });
        // `init()` has emptied the registry, so nothing can be started and the button shows the
        // unavailable message.
        about.cmdSysInfo->click();
        QCOMPARE(shown, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void theFirstStartRegistersAnInstalledProgram()
    {
        TempFolder bin;
        const QString program = makeProgram(bin, QStringLiteral("kinfocenter"));
        makeProgram(bin, QStringLiteral("lshw-gtk"));
        // PATH holds only `bin` while `path` is in scope. Both candidates are on it, and
        // kinfocenter is the one expected to be registered.
        const ScopedEnvironment path("PATH", bin.path().toLocal8Bit());
        RegisterSystemInformation(m_store);
        QString value;
        QVERIFY(GetKeyValue(m_store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                            QStringLiteral("PATH"), value));
        QCOMPARE(value, program);

        // a value already there is the user's or the installer's: left alone
        setValue(SystemInformation::MsinfoKey, QStringLiteral("PATH"), QStringLiteral("/opt/x"));
        RegisterSystemInformation(m_store);
        QVERIFY(GetKeyValue(m_store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                            QStringLiteral("PATH"), value));
        QCOMPARE(value, QStringLiteral("/opt/x"));
    }

    void nothingIsRegisteredWithoutAProgram()
    {
        TempFolder bin;
        const ScopedEnvironment path("PATH", bin.path().toLocal8Bit());
        RegisterSystemInformation(m_store);
        // Starts as "stale" so the test can show that a failed lookup empties the output.
        // `writes() == 0` shows that the registry was never written.
        QString value = QStringLiteral("stale");
        QVERIFY(!GetKeyValue(m_store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                             QStringLiteral("PATH"), value));
        QCOMPARE(value, QString());
        QCOMPARE(m_registry.writes(), 0);
    }
};

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
