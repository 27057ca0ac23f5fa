// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/LanguageList.h"

#include "agent/AgentService.h"
#include "agent/Stage.h"
#include "common/Services.h"
#include "common/WindowsFiles.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"
#include "settings/LanguageTable.h"
#include "settings/SettingsState.h"

namespace {

// With "AGT0123.DLL", the name "AGT0123" loses these four characters and "123" goes to
// LanguageNameFor.
constexpr int FilePrefixLength = 4; // "AGT" and the code's leading zero

} // namespace

void FillLanguageList(Stage& stage, SettingsState& settings, Services& services)
{
    ControlPanel& panel = services.panel;
    // Cleared first, so filling again never duplicates entries.
    panel.clearList(Control::LanguageList);
    const QStringList files = services.windows.list(
        stage.WindowsFolder + QStringLiteral("msagent\\Intl"), QStringLiteral("*.DLL"));
    const QString wanted = settings.Settings.Language.trimmed();
    int count = 0;
    int selected = -1;
    for (const QString& file : files) {
        // Upper-casing makes "agt0123.dll" and "AGT0123.DLL" give the same name. Only the part
        // before the first dot is kept.
        QString name = file.toUpper();
        if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
            name.truncate(dot);
        if (name.size() < FilePrefixLength)
            continue;
        const QString entry = LanguageNameFor(name.mid(FilePrefixLength).trimmed());
        panel.addListItem(Control::LanguageList, entry);
        // When several files give the same text, the last of them is selected, since each later
        // match overwrites selected.
        if (entry == wanted)
            selected = count;
        ++count;
    }
    // When no entry matches, the list keeps no selection and Language stays as it was.
    if (selected < 0)
        return;
    panel.setListIndex(Control::LanguageList, selected);
    // Combo2_Click returns at once while SettingsLoading is set, so during loading this only
    // selects the entry.
    Combo2_Click(stage, settings, services);
}

void Combo2_Click(Stage& stage, SettingsState& settings, Services& services)
{
    if (settings.SettingsLoading)
        return;
    const QStringList entries = services.panel.listItems(Control::LanguageList);
    const int index = services.panel.listIndex(Control::LanguageList);
    // The index is -1 when nothing is selected. Both that and a stale index leave Language
    // unchanged.
    if (index < 0 || index >= entries.size())
        return;
    settings.Settings.Language = entries.at(index);
    if (stage.Character)
        stage.Character->setLanguageId(LanguageIdOf(settings.Settings.Language));
}
