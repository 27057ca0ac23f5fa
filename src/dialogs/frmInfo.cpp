// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmInfo.h"

#include "common/Desktop.h"
#include "dialogs/Help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// 30 seconds, after which the box closes itself as if OK had been pressed.
constexpr int SelfCloseMs = 30000;
}

frmInfo::frmInfo(Desktop& desktop, QString programFolder, QWidget* parent)
    : QDialog(parent), m_desktop(desktop), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Mixtalk Information"));
    setModal(true);

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    // Selectable so the user can copy the message text.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2 = new QLabel(QStringLiteral("Many errors are the result of missing prerequisite "
                                       "software, as detailed in the Mixtalk Help file."));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("&OK"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("Help"));
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmInfo::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmInfo::Command3_Click);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(SelfCloseMs);
    // The timeout clicks the OK button rather than calling accept, so it takes the same path as
    // the user's click through Command1_Click.
    connect(&Timer1, &QTimer::timeout, Command1, &QPushButton::click);
    // Started in the constructor, so the countdown runs from creation, not from when the box is
    // shown, and setMessage does not restart it.
    Timer1.start();
}

void frmInfo::setMessage(const QString& message)
{
    Label1->setText(message);
    // Refitted after each message, since this label does not wrap and its width follows the text.
    adjustSize();
}

void frmInfo::centreOnScreen()
{
    const QRect area = m_desktop.workArea();
    // Same centring as the about box; call it after setMessage so the size is final.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void frmInfo::Command1_Click()
{
    accept();
}

void frmInfo::Command3_Click()
{
    Help::Open(m_desktop, m_programFolder);
    // Pressing Help stops the countdown whether or not the page opened, so the box stays until the
    // user presses OK.
    Timer1.stop();
}
