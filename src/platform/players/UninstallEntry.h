// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class SettingsStore;

namespace UninstallEntry {

// Records the installed player the way an installer would, so that start-up finds it and
// Open/Close can start it: the first of mpd and audacious found on the PATH. An entry that is
// already there is left alone.
void RegisterInstalledPlayer(SettingsStore& store);

} // namespace UninstallEntry
