// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/LanguageVoice.h"

#include "common/WindowsFiles.h"

#include <QFile>

QString LanguageVoice::voiceFor(const WindowsFiles& windows, quint32 languageId)
{
    // Ids above 0xFFFF do not fit four hexadecimal digits, so they get no voice.
    if (languageId > 0xFFFF)
        return QString();
    // For example, language id 1033 (0x409) gives the name AGT0409.DLL.
    const QString name =
        QStringLiteral("AGT%1.DLL").arg(languageId, 4, 16, QLatin1Char('0')).toUpper();
    const QString hostPath =
        windows.resolve(windows.windowsDirectory() + QStringLiteral("\\MSAgent\\Intl\\") + name);
    QFile file(hostPath);
    if (hostPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    // Only the first 200 lines are searched. A longer line is read in capped pieces, each counting
    // toward the 200. The first voice key, in any letter case, wins.
    for (int lines = 0; lines < 200 && !file.atEnd(); ++lines) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(u"voice", Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}
