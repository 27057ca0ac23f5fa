// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/QtEventPump.h"

#include "common/PreciseAlarm.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace {

std::chrono::steady_clock::time_point deadlineAfter(std::chrono::microseconds timeout)
{
    return std::chrono::steady_clock::now() + std::max(timeout, std::chrono::microseconds::zero());
}

// A wait in progress. The condition changes only when an event has run: it is tested each
// time a loop has run its events and is about to sleep, so the wait ends with the event that
// completes it, and the alarm ends it at the deadline. In between the thread sleeps.
class PendingWait : public QObject
{
public:
    PendingWait(std::function<bool()> done, std::chrono::microseconds timeout,
                std::function<void()> resume)
        : QObject(QCoreApplication::instance()), m_done(std::move(done)),
          m_resume(std::move(resume)), m_deadline(deadlineAfter(timeout))
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &PendingWait::test);
        m_alarm.start(m_deadline);
    }

private:
    void test()
    {
        if (m_over || !(m_done() || std::chrono::steady_clock::now() >= m_deadline))
            return;
        m_over = true;
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        m_alarm.stop();
        // the work goes on as an event of its own, not inside the dispatcher's signal
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [resume = std::move(m_resume)] { resume(); },
            Qt::QueuedConnection);
        deleteLater();
    }

    std::function<bool()> m_done;
    std::function<void()> m_resume;
    std::chrono::steady_clock::time_point m_deadline;
    PreciseAlarm m_alarm{[this] { test(); }};
    bool m_over = false;
};

} // namespace

bool QtEventPump::waitUntil(const std::function<bool()>& done, std::chrono::microseconds timeout)
{
    if (done())
        return true;
    const auto deadline = deadlineAfter(timeout);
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

void QtEventPump::resumeWhen(std::function<bool()> done, std::chrono::microseconds timeout,
                             std::function<void()> resume)
{
    new PendingWait(std::move(done), timeout, std::move(resume));
}
