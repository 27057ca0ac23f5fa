// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/CharacterList.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/CharacterPlace.h"
#include "common/Delay.h"
#include "common/Services.h"
#include "common/WindowsFiles.h"
#include "dj/Module1.h"
#include "library/CommentsLoader.h"
#include "library/TriggersLoader.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"

namespace {

// Cuts the name at its first dot, not its last, so "PEEDY.ACS" gives "PEEDY" and "A.B.ACS" gives
// "A". A name without a dot comes back whole.
QString withoutExtension(QString name)
{
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name;
}

// Looks up the id in upper case, as the list holds it. When there is no such entry, indexOf gives
// -1 and that is passed to setListIndex unchanged.
void selectEntry(ControlPanel& panel, const QString& characterId)
{
    panel.setListIndex(Control::CharacterList,
                       int(panel.listItems(Control::CharacterList).indexOf(characterId.toUpper())));
}

// Loads the chosen character and puts the old one away; on a failed load nothing changes.
// A new character speaks the language chosen in the list, as the old one did.
// Answers whether a character was loaded anew (picking the loaded one again keeps it).
bool switchCharacter(Module1& shared, Services& services, const QString& characterId)
{
    // Taken before AgentName is overwritten, so the unload below and the list restore on failure
    // still name the old character.
    const QString oldId = shared.Settings.AgentName;
    // Compares ids without regard to case and needs a loaded character. With no character loaded,
    // even the recorded id is loaded anew.
    const bool reselected =
        shared.Character && characterId.compare(oldId, Qt::CaseInsensitive) == 0;
    AgentCharacter* next = shared.Character;
    if (!reselected) {
        // The load and the language choice run before anything of the old character is touched. On
        // any exception the list goes back to the old entry and the exception is rethrown, leaving
        // shared state as it was.
        try {
            services.agent.load(characterId, characterId + QStringLiteral(".ACS"));
            next = &services.agent.item(characterId);
            next->setLanguageId(LanguageIdOf(shared.Settings.Language));
        } catch (...) {
            selectEntry(services.panel, oldId);
            throw;
        }
    }
    // Runs for a reselection too: the kept character is hidden here and shown again by
    // Combo1_Click.
    if (shared.Character)
        shared.Character->hide(true);
    // Character is cleared before the unload, so it never points at an item being unloaded, even
    // when unload throws.
    if (!reselected && shared.Character) {
        shared.Character = nullptr;
        services.agent.unload(oldId);
    }
    // AgentName and Character change together, only after the load has succeeded.
    shared.Settings.AgentName = characterId;
    shared.Character = next;
    return !reselected;
}

} // namespace

void FillCharacterList(Module1& shared, Services& services)
{
    ControlPanel& panel = services.panel;
    // Clearing first keeps repeated calls from piling up duplicate entries.
    panel.clearList(Control::CharacterList);
    const QStringList files = services.windows.list(
        shared.WindowsFolder + QStringLiteral("msagent\\chars"), QStringLiteral("*.ACS"));
    const QString wanted = shared.Settings.AgentName.toUpper();
    int selected = -1;
    // Each file adds exactly one entry, so the file index is also the list index. When two files
    // give the same upper-case id, the later one is selected.
    for (int i = 0; i < files.size(); ++i) {
        const QString id = withoutExtension(files.at(i).toUpper());
        panel.addListItem(Control::CharacterList, id);
        if (id == wanted)
            selected = i;
    }
    // No match leaves the list without a selection and does not run Combo1_Click, so the loaded
    // character stays.
    if (selected < 0)
        return;
    panel.setListIndex(Control::CharacterList, selected);
    // Loads the matched character, or keeps it when it is the one already loaded.
    Combo1_Click(shared, services);
}

void Combo1_Click(Module1& shared, Services& services)
{
    // Filling controls while settings load must not load characters or save positions.
    if (shared.SettingsLoading)
        return;
    ControlPanel& panel = services.panel;
    const QStringList entries = panel.listItems(Control::CharacterList);
    const int index = panel.listIndex(Control::CharacterList);
    // With no selection (-1) or a stale index, nothing is saved or switched.
    if (index < 0 || index >= entries.size())
        return;

    // Stores the outgoing character's place before switchCharacter can unload it.
    SaveAgentPosition(shared, services);
    // a character kept from before is scaled already: its natural size is the one on record
    if (switchCharacter(shared, services, entries.at(index).toUpper())) {
        DjSettings& settings = shared.Settings;
        settings.AgentBaseHeight = shared.Character->height();
        settings.AgentBaseWidth = shared.Character->width();
    }

    // Comments and triggers are checked against the character now in place. A throw here leaves it
    // loaded but not yet sized or shown.
    LoadComments(shared, shared, shared.Settings, services);
    if (services.panel.isChecked(Control::UseTriggers))
        LoadTriggers(shared, services);

    // Order matters: scale first, then centre, then the stored position, which overrides the
    // centred place when one is on record.
    ScaleCharacter(shared, shared.Settings, services);
    CentreCharacter(shared, services);
    LoadAgentPosition(shared, shared.Settings, services);

    const bool invisible = services.panel.isChecked(Control::Invisible);
    // Checks for null because it runs again after Delay, when the character may be gone.
    const auto makeUnseen = [&shared] {
        if (!shared.Character)
            return;
        shared.Character->setWidth(0);
        shared.Character->setHeight(0);
    };
    if (invisible)
        makeUnseen();
    shared.Character->show(true);
    shared.Character->speak(QStringLiteral("\\Chr=Normal\\"));
    if (invisible) {
        // events run meanwhile: another handler may have replaced the character
        Delay(services.events, 2);
        // Zeroes the size again on whichever character is current after the delay.
        makeUnseen();
    }
    // Hides the character unless AlwaysVisible is checked. The null check covers a character
    // removed while events ran.
    if (!services.panel.isChecked(Control::AlwaysVisible) && shared.Character)
        shared.Character->hide(true);
}
