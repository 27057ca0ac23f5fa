// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/CharacterList.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "common/WindowsFiles.h"
#include "library/CommentsLoader.h"
#include "library/TriggersLoader.h"
#include "settings/ControlPanel.h"
#include "settings/DjSettings.h"
#include "watch/Delay.h"

namespace {

const QString Combo1 = QStringLiteral("Combo1");

// The name is cut at the first dot: "MERLIN.ACS" gives "MERLIN", while "A.B.ACS" gives "A".
QString withoutExtension(QString name)
{
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name;
}

bool ticked(const Services& services, const char* control)
{
    return services.panel.isChecked(QString::fromLatin1(control));
}

void selectEntry(ControlPanel& panel, const QString& characterId)
{
    // The list holds upper-case ids, so the id is upper-cased to match. An id not in the list
    // gives -1.
    panel.setListIndex(Combo1, int(panel.listItems(Combo1).indexOf(characterId.toUpper())));
}

// Loads the chosen character and puts the old one away; on a failed load nothing changes.
// Answers whether a character was loaded anew (picking the loaded one again keeps it).
bool switchCharacter(Module1& shared, Services& services, const QString& characterId)
{
    const QString oldId = shared.Settings.AgentName;
    // The pick counts as the same character only when one is loaded and the ids match regardless
    // of case.
    const bool reselected =
        shared.Character && characterId.compare(oldId, Qt::CaseInsensitive) == 0;
    AgentCharacter* next = shared.Character;
    if (!reselected) {
        // The new character is loaded before the old one is touched, so a failed load leaves the
        // character and AgentName as they were. The list is put back on the old entry before the
        // error goes on to the caller.
        try {
            services.agent.load(characterId, characterId + QStringLiteral(".ACS"));
            next = &services.agent.item(characterId);
        } catch (...) {
            selectEntry(services.panel, oldId);
            throw;
        }
    }
    // The character is hidden even when it is picked again, so the caller's show starts from
    // hidden.
    if (shared.Character)
        shared.Character->hide(true);
    if (!reselected && shared.Character) {
        // The pointer is cleared before the old character is unloaded, so it never names an
        // unloaded item.
        shared.Character = nullptr;
        services.agent.unload(oldId);
    }
    shared.Settings.AgentName = characterId;
    shared.Character = next;
    return !reselected;
}

} // namespace

void FillCharacterList(Module1& shared, Services& services)
{
    ControlPanel& panel = services.panel;
    panel.clearList(Combo1);
    const QStringList files = services.windows.list(
        shared.WindowsFolder + QStringLiteral("msagent\\chars"), QStringLiteral("*.ACS"));
    const QString wanted = shared.Settings.AgentName.toUpper();
    int selected = -1;
    // One item is added per file, in order, so i is also the list index.
    for (int i = 0; i < files.size(); ++i) {
        const QString id = withoutExtension(files.at(i).toUpper());
        panel.addListItem(Combo1, id);
        if (id == wanted)
            selected = i;
    }
    // With no file matching the saved name, nothing is selected and no character is loaded here.
    if (selected < 0)
        return;
    panel.setListIndex(Combo1, selected);
    Combo1_Click(shared, services);
}

void Combo1_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    ControlPanel& panel = services.panel;
    const QStringList entries = panel.listItems(Combo1);
    const int index = panel.listIndex(Combo1);
    if (index < 0 || index >= entries.size())
        return;

    // The position is saved while the old character is still the current one.
    SaveAgentPosition(shared, services);
    // a character kept from before is scaled already: its natural size is the one on record
    if (switchCharacter(shared, services, entries.at(index).toUpper())) {
        DjSettings& settings = shared.Settings;
        // The base size is the natural size of the freshly loaded character, before ScaleCharacter
        // changes it.
        settings.AgentBaseHeight = shared.Character->height();
        settings.AgentBaseWidth = shared.Character->width();
    }

    LoadComments(shared, services);
    // Triggers are reloaded only when Check8 is ticked.
    if (ticked(services, "Check8"))
        LoadTriggers(shared, services);

    // The order matters: centring uses the scaled width and height, and the saved position then
    // overrides the centre.
    ScaleCharacter(shared, services);
    CentreCharacter(shared, services);
    LoadAgentPosition(shared, services);

    const bool invisible = ticked(services, "Check6");
    const auto makeUnseen = [&shared] {
        // Null is checked because this also runs after the Delay, when the character may have been
        // replaced or removed.
        if (!shared.Character)
            return;
        shared.Character->setWidth(0);
        shared.Character->setHeight(0);
    };
    if (invisible)
        makeUnseen();
    // The character is shown even while invisible, so that it speaks the tag at 0 by 0.
    shared.Character->show(true);
    shared.Character->speak(QStringLiteral("\\Chr=Normal\\"));
    if (invisible) {
        // events run meanwhile: another handler may have replaced the character
        Delay(services, 2);
        makeUnseen();
    }
    // The character stays shown only while "always visible" (Check5) is ticked.
    if (!ticked(services, "Check5") && shared.Character)
        shared.Character->hide(true);
}
