// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class RuntimeError;
struct DjSettings;
struct LibraryState;
struct Services;
struct Stage;

// Editing and reloading comments.txt and triggers.txt of the program folder. Each function
// answers the text of a message box for the window to show, empty when there is nothing to
// say. Saving in the editor changes nothing until a reload.

// Opens the file in the desktop's own text editor (as a file URL, never through a shell) and
// does not wait for it. A file that is not there is passed over without a message.
QString EditComments(const LibraryState& library, Services& services);
QString EditTriggers(const LibraryState& library, Services& services);

// Runs the loader. A file that cannot be used (a line that cannot be taken apart, a file too
// short or not one of ours, a reading that takes too long) is named, with its line where there
// is one, and the table in use is kept as it was with its count label. A missing file leaves
// nothing in use and says so in the count label ("No Cfg"). The message says what the DJ uses
// now.
QString ReloadComments(LibraryState& library, const Stage& stage, DjSettings& settings,
                       Services& services);
QString ReloadTriggers(LibraryState& library, const Stage& stage, Services& services);

// The message for a load of fileName ("comments.txt", "triggers.txt") that raised error: the
// file's path and, where it can be told, the line.
QString LoadFailureMessage(const LibraryState& library, const Stage& stage, const QString& fileName,
                           const RuntimeError& error);
