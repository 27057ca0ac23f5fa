// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct Module1;
struct Services;

// The question the window asks first (Yes and No, question icon); only Yes resets.
inline const QString ResetQuestion =
    QStringLiteral("Do you want to reset the Mixtalk Configuration to the Default settings?");
inline const QString ResetQuestionTitle = QStringLiteral("Mixtalk");

// Puts the names, the character (Peedy), the language, the size and the appearance and
// comment options back to their defaults, refills the character and language lists, reloads
// the comments and saves the settings in one write. The chance, the must-talk rule,
// "WaveVolUp" and "History" stay as they were; the triggers table is left alone. The controls
// that depend on Check2, Check6 and Check8 are enabled or disabled to match the new values.
//
// From the character's removal on, a failing step is passed over and the next one runs; the
// answer lists what failed in words for a message box, empty when all went well. When Peedy
// cannot be loaded the character that was loaded before is loaded again and stays.
QString ResetToDefaults(Module1& shared, Services& services);
