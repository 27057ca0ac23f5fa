// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Desktop.h"

// The hourglass pointer for as long as the object lives, also when an error ends the work.
class WaitCursor
{
public:
    explicit WaitCursor(Desktop& desktop) : m_desktop(desktop) { m_desktop.setWaitCursor(true); }
    ~WaitCursor() { m_desktop.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Desktop& m_desktop;
};
