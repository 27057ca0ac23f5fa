// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/WindowsFiles.h"

// The Windows folder as a folder of the host. Paths are host paths written Windows-style:
// "\\" and "/" both separate names, runs of separators count as one, and each name is taken
// as written when it exists and otherwise matched without regard to letter case among the
// entries of its folder. Nothing is cached: files the user adds are seen at once.
class WindowsTree : public WindowsFiles
{
public:
    explicit WindowsTree(QString rootHostPath);

    // MIXTALK_WINDOWS when set, else the "windows" folder of the installed data
    static QString defaultRoot();

    QString windowsDirectory() const override;
    bool fileExists(const QString& path) const override;
    QString resolve(const QString& path) const override;
    // Hidden (dot) files are left out, as a Windows listing leaves out hidden files.
    QStringList list(const QString& folder, const QString& pattern) const override;

    // Windows wildcard match without regard to letter case: "*" any run, "?" one character;
    // a pattern ending in ".*" also matches a name without extension, as "*.*" matches all.
    static bool matchesPattern(const QString& name, const QString& pattern);

private:
    QString m_root;
};
