// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder of the program's settings and of the small files kept beside them:
// MIXTALK_REGISTRY when set, else $XDG_CONFIG_HOME/mixtalk.
QString SettingsFolder();
