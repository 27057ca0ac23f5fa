// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmInfo.h"
#include "support/FakeDesktop.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Tests of frmInfo: its fixed captions, a message shown as plain text, a 30-second timer that a
// Help click cancels, and a timeout that ends the dialog as Accepted.
class tst_frmInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheMessageAsPlainText()
    {
        FakeDesktop desktop;
        frmInfo info(desktop, QString());
        // The markup in the message goes with the plain-text check on Label1: under Qt::PlainText
        // the tags are shown as written.
        info.setMessage(QStringLiteral("Error -1 <b>not bold</b>"));
        QCOMPARE(info.windowTitle(), QStringLiteral("Mixtalk Information"));
        QCOMPARE(info.Label1->textFormat(), Qt::PlainText);
        QCOMPARE(info.Label2->text(), QStringLiteral("Many errors are the result of missing "
                                                     "prerequisite software, as detailed in the "
                                                     "Mixtalk Help file."));
        QCOMPARE(info.Command1->text(), QStringLiteral("&OK"));
        QCOMPARE(info.Command3->text(), QStringLiteral("Help"));
    }

    void closesItselfAfterThirtySecondsUnlessHelpWasAsked()
    {
        FakeDesktop desktop;
        TempFolder home;
        // The help page is written into the folder passed to the constructor; a Help click must
        // open exactly that file's local URL.
        home.write(QStringLiteral("mixtalk.htm"), "<html></html>");
        frmInfo info(desktop, home.path());
        QVERIFY(info.Timer1.isActive());
        QCOMPARE(info.Timer1.interval(), 30000);

        info.Command3->click();
        QVERIFY(!info.Timer1.isActive());
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(desktop.opened.first(),
                 QUrl::fromLocalFile(home.filePath(QStringLiteral("mixtalk.htm"))));
    }

    void theTimerPressesOk()
    {
        FakeDesktop desktop;
        frmInfo info(desktop, QString());
        // A 10 ms interval lets exec() end quickly; the Accepted result shows that the timeout
        // acts as the OK button, not as a rejection.
        info.Timer1.setInterval(10);
        info.Timer1.start();
        QCOMPARE(info.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_frmInfo)
#include "tst_frmInfo.moc"
