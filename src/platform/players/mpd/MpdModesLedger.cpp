// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdModesLedger.h"

#include "common/SettingsFolder.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

MpdModesLedger::MpdModesLedger(QString address, QString filePath)
    : m_key(QString::fromLatin1(QUrl::toPercentEncoding(address))), m_filePath(std::move(filePath))
{}

QString MpdModesLedger::defaultFilePath()
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("player-modes.ini"));
}

MpdModesLedger::Changes MpdModesLedger::pending() const
{
    // A missing file or a missing record reads as false for both.
    const QSettings file(m_filePath, QSettings::IniFormat);
    Changes changes;
    changes.clearedRepeat = file.value(m_key + QStringLiteral("/ClearedRepeat")).toBool();
    changes.setSingle = file.value(m_key + QStringLiteral("/SetSingle")).toBool();
    return changes;
}

void MpdModesLedger::record(Changes changes)
{
    // When there is nothing to record and no file yet, no empty file is created.
    if (!changes.any() && !QFile::exists(m_filePath))
        return;
    QSettings file(m_filePath, QSettings::IniFormat);
    if (changes.any()) {
        file.setValue(m_key + QStringLiteral("/ClearedRepeat"), changes.clearedRepeat);
        file.setValue(m_key + QStringLiteral("/SetSingle"), changes.setSingle);
    } else {
        // Clearing removes the address's group instead of storing two falses.
        file.remove(m_key);
    }
    // The file is written before returning, so a crash right after still finds the record.
    file.sync();
}
