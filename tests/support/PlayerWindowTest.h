// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/Player.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/PlayerWindowTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A bridge behind its player window, driven as the DJ drives it: the window looked up before
// every message, commands by their numbers, the caption read back. Events run only while the
// test waits.
class PlayerWindowTest : public ::testing::Test
{
protected:
    static constexpr quint32 WM_CLOSE = 16, WM_COMMAND = 273, WM_USER = 1024;
    static constexpr quint32 Play = 40045, Pause = 40046, Stop = 40047, Next = 40048,
                             FadeStop = 40147, StopAfterTrack = 40157, Visualisation = 40192;

    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance())
            s_application = std::make_unique<QCoreApplication>(s_argc, s_argv);
    }
    static void TearDownTestSuite() { s_application.reset(); }

    void TearDown() override
    {
        adapter.reset();
        player.reset();
    }

    // the bridge under test, behind its window
    void attach(std::unique_ptr<Player> bridge)
    {
        player = std::move(bridge);
        adapter = std::make_unique<PlayerWindowAdapter>(table, *player);
    }

    // runs events until the condition holds or the time is up; wakes at every change
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            if (player)
                QObject::connect(player.get(), &Player::changed, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }
    void runEvents(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    WindowHandle window() const { return table.findWindow(QStringLiteral("Winamp v1.x")); }
    qint32 send(quint32 command) { return table.sendMessage(window(), WM_COMMAND, command, 0); }
    qint32 status() { return table.sendMessage(window(), WM_USER, 0, 104); }
    QString caption() const { return table.windowText(window(), 255); }

    PlayerWindowTable table;
    std::unique_ptr<Player> player;
    std::unique_ptr<PlayerWindowAdapter> adapter;

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "unit_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    static inline std::unique_ptr<QCoreApplication> s_application;
};
