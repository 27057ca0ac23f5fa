// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>

// Tells whether another copy of the program runs for this user. The lock is held for as long
// as the object lives; a copy that died leaves no lasting lock behind.
class RunningCopy
{
public:
    RunningCopy();
    bool anotherCopyRuns() const { return !m_ownsLock; }

private:
    QLockFile m_lock;
    bool m_ownsLock;
};
