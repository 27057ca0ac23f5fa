// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/CharacterPlace.h"

#include "agent/Stage.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "settings/DjSettings.h"
#include "settings/SettingsStore.h"

#include <optional>

namespace {

// The key SaveAgentPosition writes "Left" and "Top" under: MixtalkKey followed by one backslash.
const QString WriteKey = SettingsStore::MixtalkKey + u'\\';

} // namespace

// The order matters. stage.Character must be set before its size is taken and before
// LoadAgentPosition runs, because LoadAgentPosition returns at once without a character.
// AgentBaseHeight and AgentBaseWidth are read before any stored place is applied.
void ConnectCharacter(Stage& stage, DjSettings& settings, Services& services)
{
    services.agent.connect();
    services.agent.load(settings.AgentName, settings.AgentName + QStringLiteral(".acs"));
    stage.Character = &services.agent.item(settings.AgentName);
    stage.Character->setLanguageId(LanguageIdOf(settings.Language));
    settings.AgentBaseHeight = stage.Character->height();
    settings.AgentBaseWidth = stage.Character->width();
    LoadAgentPosition(stage, settings, services);
}

void SaveAgentPosition(const Stage& stage, Services& services)
{
    // Nothing is stored before ConnectCharacter has set a character.
    if (!stage.Character)
        return;
    const qint16 left = stage.Character->left();
    const qint16 top = stage.Character->top();
    // Both coordinates must be above zero. A place of (0, 250) or (-20, 100) leaves both stored
    // values as they were.
    if (left > 0 && top > 0) {
        SettingsStore::Batch place(services.store); // never a new left with an old top
        // Each value is written as decimal text in a REG_SZ value, e.g. a left of 320 as "320".
        for (const auto& [name, value] :
             {std::pair{QStringLiteral("Left"), left}, std::pair{QStringLiteral("Top"), top}})
            services.store.WriteValue(RootKey::HKEY_CURRENT_USER, WriteKey, name, REG_SZ,
                                      QString::number(value));
    }
}

void LoadAgentPosition(Stage& stage, DjSettings& settings, Services& services)
{
    if (!stage.Character)
        return;
    // Answers nothing for a missing or blank value, so that coordinate keeps the character's
    // present place and its setting. Any other text goes through TextNumber::value and then
    // toInt16.
    const auto read = [&services](const QString& name) -> std::optional<qint16> {
        const QString text =
            services.store.ReadValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey, name)
                .trimmed();
        if (text == SettingsStore::NotFound || text.isEmpty())
            return std::nullopt;
        return TextNumber::toInt16(TextNumber::value(text));
    };
    // Left and Top are applied independently: a stored "Left" without a "Top" changes only the
    // horizontal place.
    if (const auto left = read(QStringLiteral("Left"))) {
        settings.AgentLeft = left;
        stage.Character->setLeft(*left);
    }
    if (const auto top = read(QStringLiteral("Top"))) {
        settings.AgentTop = top;
        stage.Character->setTop(*top);
    }
}
