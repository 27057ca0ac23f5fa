// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/PreciseAlarm.h"

#include <QSocketNotifier>

#include <algorithm>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// std::chrono::steady_clock counts CLOCK_MONOTONIC on Linux
itimerspec onceAt(PreciseAlarm::TimePoint at)
{
    // An all-zero time disarms a timerfd, so a point at or before zero is raised to one tick. That
    // time has already passed, so the timer fires at once.
    const auto sinceBoot = std::max(at.time_since_epoch(), PreciseAlarm::TimePoint::duration(1));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceBoot);
    itimerspec when{};
    when.it_value.tv_sec = seconds.count();
    // The remainder below one second goes into tv_nsec, which stays under a billion.
    when.it_value.tv_nsec = std::chrono::nanoseconds(sinceBoot - seconds).count();
    return when;
}

} // namespace

PreciseAlarm::PreciseAlarm(std::function<void()> ring)
    : m_ring(std::move(ring)), m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    // Without a timerfd, a single-shot precise QTimer rings instead, to the millisecond.
    if (m_fd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
        return;
    }
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_fallback, &QTimer::timeout, [this] { m_ring(); });
}

PreciseAlarm::~PreciseAlarm()
{
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        close(m_fd);
}

void PreciseAlarm::start(TimePoint at)
{
    if (m_fd < 0) {
        // Rounded up so the fallback never rings before at. A point already past starts it at
        // zero.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now());
        m_fallback.start(std::max(left, std::chrono::milliseconds::zero()));
        return;
    }
    const itimerspec when = onceAt(at);
    // With TFD_TIMER_ABSTIME, at is an absolute monotonic time, so a late call does not push the
    // ring later.
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &when, nullptr);
}

void PreciseAlarm::stop()
{
    m_fallback.stop();
    if (m_fd < 0)
        return;
    // An all-zero value disarms the timer.
    const itimerspec never{};
    timerfd_settime(m_fd, 0, &never, nullptr);
}

void PreciseAlarm::onReadable()
{
    // A stop or a new start after the loop saw the timer expire leaves nothing to read: that
    // expiry is not the one now set.
    quint64 expirations = 0;
    // The read clears the expiry count. The descriptor is nonblocking, so when nothing is pending
    // the read fails instead of blocking.
    if (read(m_fd, &expirations, sizeof expirations) != sizeof expirations || expirations == 0)
        return;
    m_ring();
}
