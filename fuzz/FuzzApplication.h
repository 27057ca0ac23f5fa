// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's application object, made at the first input and kept for all of them: a
// QCoreApplication for events and timers, or a QGuiApplication for drawing (on the offscreen
// platform, set by the caller).
template <class Application> void keepApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static auto* application = new Application(argc, argv);
    (void)application;
}
