// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/LanguageList.h"

#include "agent/AgentService.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "common/WindowsFiles.h"
#include "settings/ControlPanel.h"
#include "settings/DjSettings.h"
#include "settings/LanguageTable.h"

namespace {

const QString Combo2 = QStringLiteral("Combo2");
constexpr int FilePrefixLength = 4; // "AGT" and the code's leading zero

} // namespace

void FillLanguageList(Module1& shared, Services& services)
{
    ControlPanel& panel = services.panel;
    panel.clearList(Combo2);
    const QStringList files = services.windows.list(
        shared.WindowsFolder + QStringLiteral("msagent\\Intl"), QStringLiteral("*.DLL"));
    const QString wanted = shared.Settings.Language.trimmed();
    int count = 0;
    int selected = -1;
    for (const QString& file : files) {
        QString name = file.toUpper();
        if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
            name.truncate(dot);
        if (name.size() < FilePrefixLength)
            continue;
        const QString entry = LanguageNameFor(name.mid(FilePrefixLength).trimmed());
        panel.addListItem(Combo2, entry);
        if (entry == wanted)
            selected = count;
        ++count;
    }
    if (selected < 0)
        return;
    panel.setListIndex(Combo2, selected);
    Combo2_Click(shared, services);
}

void Combo2_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const QStringList entries = services.panel.listItems(Combo2);
    const int index = services.panel.listIndex(Combo2);
    if (index < 0 || index >= entries.size())
        return;
    shared.Settings.Language = entries.at(index);
    if (shared.Character)
        shared.Character->setLanguageId(LanguageIdOf(shared.Settings.Language));
}
