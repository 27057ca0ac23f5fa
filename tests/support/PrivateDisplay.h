// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// An X display of its own for one test, on Xvfb, with no window manager; stopped when
// destroyed. Its windows are read as the desktop sees them, with xwininfo.
class PrivateDisplay
{
public:
    static QStringList missingPrograms()
    {
        QStringList missing;
        for (const char* program : {"Xvfb", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromUtf8(program)).isEmpty())
                missing.append(QString::fromUtf8(program));
        return missing;
    }

    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }

    // true once the display answers; else why not
    bool start(QString* why)
    {
        // Xvfb picks a free display number and writes it to the given descriptor when ready
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x800x24")});
        while (m_server.waitForReadyRead(10000)) {
            m_output += m_server.readAllStandardOutput();
            if (m_output.endsWith('\n')) {
                m_name = u':' + QString::fromLatin1(m_output.trimmed());
                return true;
            }
        }
        *why = QStringLiteral("Xvfb did not start: ") +
               QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        return false;
    }

    // ":N", for DISPLAY
    QString name() const { return m_name; }

    // the names of the windows on the display, as window managers read them
    QStringList windowNames() const
    {
        QProcess list;
        list.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), m_name,
                                                QStringLiteral("-root"), QStringLiteral("-tree")});
        list.waitForFinished(10000);
        QStringList names;
        // 0x400005 "Peedy": ("mixtalk" "mixtalk")  128x128+448+336  +448+336
        for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
            const qsizetype open = line.indexOf(QStringLiteral(" \""));
            const qsizetype close = line.indexOf(QStringLiteral("\": ("));
            if (open >= 0 && close > open)
                names.append(line.mid(open + 2, close - open - 2));
        }
        return names;
    }

private:
    QProcess m_server;
    QByteArray m_output;
    QString m_name;
};
