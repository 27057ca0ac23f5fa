// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/RunningCopy.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString lockPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or vanished runtime folder falls back to Qt's runtime location, which mkpath then
    // creates so the lock file can be written there.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/mixtalk.lock");
}

} // namespace

// tryLock(0) makes one attempt without waiting; false means another living process holds the lock.
RunningCopy::RunningCopy() : m_lock(lockPath()), m_ownsLock(m_lock.tryLock(0)) {}
