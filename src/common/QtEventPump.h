// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/EventPump.h"

// Waits in a nested QEventLoop: the thread sleeps until an event comes or the deadline is due.
class QtEventPump : public EventPump
{
public:
    bool waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout) override;
};
