// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmAbout.h"

#include "common/Desktop.h"
#include "common/ProgramIdentity.h"
#include "common/WindowsFiles.h"
#include "dialogs/SystemInformation.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used in the window title and as the caption of the System Info message box.
const QString ProgramTitle = QStringLiteral("Mixtalk");
constexpr int IconSize = 48;

// Each text label is plain text and wraps, so no text is read as markup and long notices fold to
// the dialog's width; the object name lets the widget be found by name.
QLabel* label(const char* name, const QString& text)
{
    auto* widget = new QLabel(text);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setTextFormat(Qt::PlainText);
    widget->setWordWrap(true);
    return widget;
}

// "Version <major>.<minor> - Build <revision>" from the version text "<major>.<minor>.<revision>"
QString versionLine()
{
    const QStringList parts = ProgramIdentity::VersionText.split(u'.');
    return QStringLiteral("Version %1.%2 - Build %3")
        .arg(parts.value(0), parts.value(1), parts.value(2));
}

} // namespace

frmAbout::frmAbout(const SettingsStore& store, Desktop& desktop, const WindowsFiles& windows,
                   QWidget* parent)
    : QDialog(parent), m_store(store), m_desktop(desktop), m_windows(windows)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    setModal(true);

    picIcon = label("picIcon", {});
    // The dialog has no icon of its own here, so this draws the one it takes from its parent or
    // the application.
    picIcon->setPixmap(windowIcon().pixmap(IconSize, IconSize));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblTitle = label("lblTitle", QStringLiteral("Mixtalk, by Quennick for Corvid Softworks"));
    QFont titleFont = lblTitle->font();
    // Half again the current size: a 10-point font becomes 15-point bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblDescription =
        label("lblDescription", QStringLiteral("A Talking DJ for your Winamp MP3 Player."));
    lblVersion = label("lblVersion", versionLine());
    Label1 = label("Label1",
                   QStringLiteral("Mixtalk is free software: you may share and change it under the "
                                  "GNU General Public License, version 3 or later."));
    Label2 = label("Label2", QStringLiteral("Corvid Softworks: questions and bug reports are "
                                            "welcome on the Mixtalk project's issue tracker."));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Default button, so Enter closes the box through cmdOK_Click.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."));
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblDescription);
    text->addWidget(lblVersion);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    // Stretch factor 1 gives the text column all the width the icon does not use.
    top->addLayout(text, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(Label1, 0, 0);
    bottom->addWidget(Label2, 1, 0);
    bottom->addWidget(cmdOK, 0, 1);
    bottom->addWidget(cmdSysInfo, 1, 1);
    // Column 0 stretches so the notices widen while the buttons keep their size on the right.
    bottom->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);
    // The minimum width keeps the wrapped labels from folding too narrow; adjustSize then fits the
    // height to the wrapped text.
    setMinimumWidth(420);
    adjustSize();

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::centreOnScreen()
{
    // Uses the current size, so it belongs after the box is laid out; a 1920x1040 area at 0,0 and
    // a 420x200 box give 750,420.
    const QRect area = m_desktop.workArea();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

QString frmAbout::StartSysInfo()
{
    // A path that WindowsFiles can resolve is started at its host location, otherwise as written;
    // an empty answer means it started.
    const auto run = [this](const QString& path) {
        const QString host = m_windows.resolve(path);
        return m_desktop.startProgram(host.isEmpty() ? path : host, {}) ? QString() : Unavailable;
    };
    QString path;
    // A present MSINFO PATH value wins even if its program fails to start; the location key is
    // then not tried.
    if (GetKeyValue(m_store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::MsinfoKey,
                    SystemInformation::MsinfoValue, path))
        return run(path);
    // Second choice: a folder in which MSINFO32.EXE must exist before anything is started.
    if (GetKeyValue(m_store, RootKey::HKEY_LOCAL_MACHINE, SystemInformation::LocationKey,
                    SystemInformation::LocationValue, path)) {
        // The folder is joined to "\\MSINFO32.EXE" as it stands, so a value ending in a separator
        // yields a doubled one, which WindowsFiles accepts.
        const QString program = path + SystemInformation::LocationProgram;
        if (m_windows.fileExists(program))
            return run(program);
    }
    // Neither key gave a program to start.
    return Unavailable;
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    // An empty answer means the program started, so no message is shown.
    const QString message = StartSysInfo();
    if (message.isEmpty())
        return;
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("sysInfoMessage"));
    // Plain text so the message is never read as markup; exec keeps the box modal until OK.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
