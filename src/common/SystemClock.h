// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"

#include <QElapsedTimer>
#include <QThread>

class SystemClock : public Clock
{
public:
    // Timing starts when the clock is constructed, so steadyMilliseconds counts from then, not
    // from boot.
    SystemClock() { m_steady.start(); }
    QTime timeOfDay() const override { return QTime::currentTime(); }
    qint64 steadyMilliseconds() const override { return m_steady.elapsed(); }
    // Blocks the calling thread outright; no events are processed during the sleep.
    void sleep(int milliseconds) override { QThread::msleep(ulong(milliseconds)); }

private:
    QElapsedTimer m_steady;
};
