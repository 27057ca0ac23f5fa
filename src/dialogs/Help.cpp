// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Help.h"

#include "common/Desktop.h"

#include <QDir>
#include <QFileInfo>

namespace Help {

bool Open(Desktop& desktop, const QString& programFolder)
{
    const QString page = QDir(programFolder).filePath(QStringLiteral("mixtalk.htm"));
    // Checked first so a missing page answers false without asking the desktop; otherwise the
    // answer is whatever openUrl reports.
    if (!QFileInfo::exists(page))
        return false;
    return desktop.openUrl(QUrl::fromLocalFile(page));
}

} // namespace Help
