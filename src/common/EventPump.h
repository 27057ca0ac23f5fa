// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

// Lets pending user-interface events run while the program waits. Waits run a nested
// event loop, never a busy loop.
class EventPump
{
public:
    virtual ~EventPump() = default;
    // runs events until done() answers true or the timeout has passed; answers done()
    virtual bool waitUntil(const std::function<bool()>& done,
                           std::chrono::microseconds timeout) = 0;
    // Calls resume once done() answers true or the timeout has passed, from the event loop
    // that runs then, whichever it is. Here: after a nested wait; a pump that can wait
    // without nesting does.
    virtual void resumeWhen(std::function<bool()> done, std::chrono::microseconds timeout,
                            std::function<void()> resume)
    {
        waitUntil(done, timeout);
        resume();
    }
};

// co_await Until(events, done, timeout): the work waits while events run, until done()
// answers true or the timeout has passed.
class Until
{
public:
    Until(EventPump& events, std::function<bool()> done, std::chrono::microseconds timeout)
        : m_events(events), m_done(std::move(done)), m_timeout(timeout)
    {}
    bool await_ready() const { return m_done(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The pump may resume the work before this returns: nothing here is touched after.
        // Work destroyed while it waits is not resumed.
        const std::weak_ptr<const char> alive = m_alive;
        m_events.resumeWhen([done = m_done, alive] { return alive.expired() || done(); }, m_timeout,
                            [waiting, alive] {
                                if (!alive.expired())
                                    waiting.resume();
                            });
    }
    void await_resume() const {}

private:
    EventPump& m_events;
    std::function<bool()> m_done;
    std::chrono::microseconds m_timeout;
    std::shared_ptr<const char> m_alive = std::make_shared<const char>();
};
