// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// A piece of work that waits without holding the thread: it runs until its first co_await,
// and whoever it waits on resumes it from the event loop. A Task co_awaited by another Task
// runs inside it and hands control back when it ends; the outermost one is started with
// start(), which owns it until it ends. A Task that is never started or awaited never runs.
class [[nodiscard]] Task
{
public:
    struct promise_type
    {
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;
        // for a started Task: what to do once it has ended
        std::function<void()> finished;
        bool started = false;

        Task get_return_object()
        {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Final
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<>
                await_suspend(std::coroutine_handle<promise_type> self) noexcept
                {
                    promise_type& promise = self.promise();
                    if (promise.continuation)
                        return promise.continuation;
                    if (promise.started) {
                        std::function<void()> finished = std::move(promise.finished);
                        self.destroy();
                        if (finished)
                            finished();
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        // an error of outermost work goes to whoever resumed it, as an event handler's would
        void unhandled_exception()
        {
            if (started)
                throw;
            failure = std::current_exception();
        }
    };

    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task()
    {
        if (m_handle)
            m_handle.destroy();
    }

    // Runs the work up to its first wait; it goes on from the event loop and calls finished
    // when it ends. The work keeps itself: the Task may go. Answers the work, which its owner
    // may destroy() while it waits, until finished has been called.
    std::coroutine_handle<> start(std::function<void()> finished = {}) &&
    {
        std::coroutine_handle<promise_type> handle = std::exchange(m_handle, {});
        handle.promise().started = true;
        handle.promise().finished = std::move(finished);
        handle.resume();
        return handle;
    }

    // co_await: the inner work runs now, and the awaiting one goes on when it has ended
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        m_handle.promise().continuation = awaiting;
        return m_handle;
    }
    void await_resume()
    {
        if (m_handle.promise().failure)
            std::rethrow_exception(m_handle.promise().failure);
    }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};
