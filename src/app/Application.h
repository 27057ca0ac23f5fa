// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CommandLine;
class QApplication;

namespace Application {

// Wires the outside pieces together, runs start-up and then the window's events. Answers the
// program's exit code: 0 after a normal end or when another copy runs, 1 when start-up failed
// (a first start that cannot write the settings folder among them) or the settings could not
// be saved at the end.
int Run(QApplication& app, const CommandLine& commandLine);

} // namespace Application
