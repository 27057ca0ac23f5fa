// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The Windows folder and the files the program tests or lists under it. Paths are written
// Windows-style: "\\" and "/" are both separators, doubled separators are accepted and
// every name is matched without regard to letter case.
class WindowsFiles
{
public:
    virtual ~WindowsFiles() = default;
    // what GetWindowsDirectoryA reports: the folder, without a trailing separator
    virtual QString windowsDirectory() const = 0;
    virtual bool fileExists(const QString& path) const = 0;
    // the host path of an existing file or folder, empty when there is none
    virtual QString resolve(const QString& path) const = 0;
    // names of the files in folder matching pattern ("*.acs"), alphabetical, case-insensitive
    virtual QStringList list(const QString& folder, const QString& pattern) const = 0;
};
