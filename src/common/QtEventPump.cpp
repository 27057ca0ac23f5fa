// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/QtEventPump.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

using Deadline = std::chrono::steady_clock::time_point;

// Calls back at a deadline. The event loop sleeps in whole milliseconds rounded up, so its
// own timers end a wait up to a millisecond late; a kernel timer watched by the loop wakes it
// within microseconds. Without one, a precise Qt timer stands in.
class Alarm
{
public:
    Alarm(Deadline at, const std::function<void()>& ring)
        : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_fd >= 0 && arm(at)) {
            m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, ring] {
                quint64 expirations = 0;
                if (read(m_fd, &expirations, sizeof expirations) < 0)
                    m_notifier->setEnabled(false);
                ring();
            });
            return;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now());
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, ring);
        m_timer.start(std::max(left, std::chrono::milliseconds::zero()));
    }
    ~Alarm()
    {
        m_notifier.reset();
        if (m_fd >= 0)
            close(m_fd);
    }
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

private:
    // std::chrono::steady_clock counts CLOCK_MONOTONIC on Linux
    bool arm(Deadline at)
    {
        const auto sinceBoot = at.time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceBoot);
        itimerspec when{};
        when.it_value.tv_sec = std::max<time_t>(seconds.count(), 0);
        when.it_value.tv_nsec = std::chrono::nanoseconds(sinceBoot - seconds).count();
        // an all-zero time would disarm the timer
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
            when.it_value.tv_nsec = 1;
        return timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
    }

    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_timer;
};

} // namespace

bool QtEventPump::waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout)
{
    if (done())
        return true;
    // The condition changes only when an event has run: it is tested each time the loop has
    // run its events and is about to sleep, so the wait ends with the event that completes
    // it, and the alarm ends it at the deadline. In between the thread sleeps.
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::max(timeout, std::chrono::microseconds::zero());
    QEventLoop loop;
    const auto test = [&] {
        if (done() || std::chrono::steady_clock::now() >= deadline)
            loop.quit();
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, test);
    const Alarm alarm(deadline, test);
    loop.exec();
    return done();
}
