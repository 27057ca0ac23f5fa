// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ProgramIdentity.h"

#include <QString>

struct Module1;
struct Services;
class StartupWindows;

namespace Startup {

using ProgramIdentity::AboutNotice;
using ProgramIdentity::VersionText;

// Closed: the main window was closed during start-up, which ends the program as at any time
enum class Outcome { Running, Failed, Closed };

// Runs the start-up sequence once another copy has been ruled out. Failed: the information
// window has been shown and closed, and the program ends.
Outcome Main(Module1& shared, Services& services, StartupWindows& windows);

// "Error ", the number with its sign (a blank for positive numbers), a blank, the description
QString ErrorMessage(qint32 number, const QString& description);

} // namespace Startup
