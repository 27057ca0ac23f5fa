// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

// Rings at a moment of the steady clock. The event loop sleeps in whole milliseconds rounded
// up, so its own timers come up to a millisecond or two late; a kernel timer the loop watches
// wakes it within a fraction of one. Where no kernel timer can be had, a precise Qt timer
// stands in.
class PreciseAlarm
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit PreciseAlarm(std::function<void()> ring);
    ~PreciseAlarm();
    PreciseAlarm(const PreciseAlarm&) = delete;
    PreciseAlarm& operator=(const PreciseAlarm&) = delete;

    // rings once at the moment, or at once when it has passed; replaces a moment set before
    void start(TimePoint at);
    void stop();

private:
    void onReadable();

    std::function<void()> m_ring;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_fallback;
};
