// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/QtEventPump.h"

#include "common/PreciseAlarm.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <algorithm>

bool QtEventPump::waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout)
{
    if (done())
        return true;
    // The condition changes only when an event has run: it is tested each time the loop has
    // run its events and is about to sleep, so the wait ends with the event that completes
    // it, and the alarm ends it at the deadline. In between the thread sleeps.
    const auto deadline =
        std::chrono::steady_clock::now() + std::max(timeout, std::chrono::microseconds::zero());
    QEventLoop loop;
    const auto test = [&] {
        if (done() || std::chrono::steady_clock::now() >= deadline)
            loop.quit();
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, test);
    PreciseAlarm alarm(test);
    alarm.start(deadline);
    loop.exec();
    return done();
}
