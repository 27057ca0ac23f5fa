// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Desktop;

namespace Help {

// Opens "mixtalk.htm" of the program's folder in the desktop's browser. False when the file
// is missing or no program could show it.
bool Open(Desktop& desktop, const QString& programFolder);

} // namespace Help
