// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/QtEventPump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

bool QtEventPump::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    // The condition changes only when an event has run: it is tested each time the loop has
    // run its events and is about to sleep, so the wait ends with the event that completes
    // it, and a timer ends it at the deadline. In between the thread sleeps.
    const QDeadlineTimer deadline(std::max(timeoutMs, 0), Qt::PreciseTimer);
    QEventLoop loop;
    const auto test = [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, test);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, test);
    wake.start(std::max(timeoutMs, 0));
    loop.exec();
    return done();
}
