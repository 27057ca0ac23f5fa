// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

// Lets pending user-interface events run while the program waits. Waits run a nested
// event loop, never a busy loop.
class EventPump
{
public:
    virtual ~EventPump() = default;
    // runs events until done() answers true or the timeout has passed; answers done()
    virtual bool waitUntil(const std::function<bool()>& done,
                           std::chrono::microseconds timeout) = 0;
};
