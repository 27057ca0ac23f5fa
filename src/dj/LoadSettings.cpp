// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/LoadSettings.h"

#include "agent/CharacterPlace.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "dj/Module1.h"
#include "settings/DjSettings.h"
#include "settings/SettingsStore.h"

void LoadSettings(Module1& shared, Services& services)
{
    // The wait cursor lasts until the function returns or throws.
    const WaitCursor hourglass(services.desktop);
    ReadSettings(shared.Settings, services, shared.Comments.CommentCount);
    // The count is reset once the settings are read, before the character is connected.
    shared.Song.DjlessCount = 0;
    ConnectCharacter(shared, shared.Settings, services);
}

QString SaveSettings(Module1& shared, Services& services)
{
    // Gives the same empty answer as a successful save.
    if (shared.SettingsLoading)
        return {};
    const WaitCursor hourglass(services.desktop);
    // Both writes below go into one batch. commit() performs the single write and gives the reason
    // text when it fails.
    SettingsStore::Batch batch(services.store);
    SaveAgentPosition(shared, services);
    WriteSettings(shared, services);
    return batch.commit();
}
