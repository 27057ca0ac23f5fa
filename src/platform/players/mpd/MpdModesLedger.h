// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What stop-after-track has changed in an MPD's play modes, kept on disk while it stands, so
// that the next start puts back what a run that ended without tidying up (a crash, a kill)
// left changed. One record per MPD address; the file is written whole or not at all.
class MpdModesLedger
{
public:
    struct Changes
    {
        bool clearedRepeat = false;
        bool setSingle = false;
        bool any() const { return clearedRepeat || setSingle; }
    };

    // the MPD at address; the file beside the settings (MIXTALK_REGISTRY) unless given
    explicit MpdModesLedger(QString address, QString filePath = defaultFilePath());

    Changes pending() const;
    // records what stands changed now; nothing changed clears the record
    void record(Changes changes);

    static QString defaultFilePath();

private:
    QString m_key;
    QString m_filePath;
};
