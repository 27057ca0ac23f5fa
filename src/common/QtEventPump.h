// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/EventPump.h"

// Waits on the Qt event loop: the thread sleeps until an event comes or the deadline is due.
// waitUntil nests a loop; resumeWhen lets whichever loop runs carry on and resumes the work
// from it.
class QtEventPump : public EventPump
{
public:
    bool waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout) override;
    void resumeWhen(std::function<bool()> done, std::chrono::microseconds timeout,
                    std::function<void()> resume) override;
};
