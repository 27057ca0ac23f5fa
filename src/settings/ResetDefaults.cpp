// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ResetDefaults.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/CharacterList.h"
#include "agent/LanguageList.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "common/RuntimeError.h"
#include "library/CommentsLoader.h"
#include "library/EditAndReload.h"
#include "settings/ControlPanel.h"
#include "settings/DjSettings.h"

#include <optional>

namespace {

const QString DefaultAgent = QStringLiteral("Peedy");
const QString DefaultScale = QStringLiteral("1.5");
constexpr int DefaultScaleBar = 8; // 11 - 2 x 1.5
const QString Combo1 = QStringLiteral("Combo1");

// Runs one step of the reset; a failure is passed over and described.
template <typename Step> std::optional<QString> attempt(Step&& step)
{
    try {
        step();
    } catch (const RuntimeError& error) {
        return error.description().trimmed();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

void setEnabled(ControlPanel& panel, std::initializer_list<const char*> controls, bool enabled)
{
    for (const char* control : controls)
        panel.setEnabled(QString::fromLatin1(control), enabled);
}

void setName(ControlPanel& panel, const char* control, QString& setting, const QString& name)
{
    panel.setText(QString::fromLatin1(control), name);
    setting = name;
}

// If load throws, shared.Character is not assigned and keeps its earlier value, which
// ResetToDefaults has already cleared.
void loadCharacter(Module1& shared, Services& services, const QString& id)
{
    services.agent.load(id, id + QStringLiteral(".ACS"));
    shared.Character = &services.agent.item(id);
    shared.Settings.AgentBaseHeight = shared.Character->height();
    shared.Settings.AgentBaseWidth = shared.Character->width();
}

// The boxes change while their handlers are inert, so the controls they govern are set here.
void alignEnabledStates(ControlPanel& panel)
{
    // This mirrors ReadSettings: with "always talks" ticked, the chance controls are disabled.
    const bool alwaysTalks = panel.isChecked(QStringLiteral("Check2"));
    setEnabled(panel, {"Check1", "Label19", "VScroll2", "Label20", "VScroll3", "Label12"},
               !alwaysTalks);
    // Ticking Check6 disables Check5.
    panel.setEnabled(QStringLiteral("Check5"), !panel.isChecked(QStringLiteral("Check6")));
    const bool triggers = panel.isChecked(QStringLiteral("Check8"));
    setEnabled(panel, {"reloadtriggers_menu", "Label22", "Label23", "Option4"}, triggers);
    if (!triggers)
        panel.setChecked(QStringLiteral("Option3"), true);
}

} // namespace

// Returns the problems met, separated by blank lines; the result is empty when every noted step
// worked. Failures of hiding, unloading, centring, scaling and showing are passed over and not
// reported.
QString ResetToDefaults(Module1& shared, Services& services)
{
    DjSettings& settings = shared.Settings;
    ControlPanel& panel = services.panel;
    QStringList problems;
    const auto note = [&problems](const std::optional<QString>& failure, const QString& what) {
        if (failure)
            problems.append(what.arg(*failure));
    };

    // The flag stays set while the panel is rewritten and the comments load, and is cleared before
    // the character reappears and the save runs.
    shared.SettingsLoading = true;
    setName(panel, "Text1", settings.VipName, QStringLiteral("You"));
    setName(panel, "Text3", settings.DjName, QStringLiteral("Peedy the Parrot"));
    setName(panel, "Text4", settings.StationName, QStringLiteral("Zazode Zoze Z.E."));

    // The old name is needed both to unload that character and to load it again if the default one
    // fails.
    const QString previous = settings.AgentName;
    settings.AgentName = DefaultAgent;
    settings.Language = QStringLiteral("English (409)");
    note(attempt([&] {
             FillCharacterList(shared, services);
             // When the filled list has no selection, its first entry is selected.
             if (panel.listIndex(Combo1) < 0 && !panel.listItems(Combo1).isEmpty())
                 panel.setListIndex(Combo1, 0);
         }),
         QStringLiteral("The character list could not be filled: %1"));

    attempt([&] {
        if (shared.Character)
            shared.Character->hide(true);
    });
    // The pointer is cleared before any load, so a failed load leaves no character rather than the
    // hidden one.
    shared.Character = nullptr;
    attempt([&] { services.agent.unload(previous); });

    const std::optional<QString> loadFailure =
        attempt([&] { loadCharacter(shared, services, settings.AgentName); });
    if (loadFailure) {
        // without a character the DJ cannot talk: the one loaded before comes back
        settings.AgentName = previous;
        const std::optional<QString> restoreFailure =
            attempt([&] { loadCharacter(shared, services, previous); });
        problems.append(QStringLiteral("The default character %1 could not be loaded: %2")
                            .arg(DefaultAgent, *loadFailure));
        note(restoreFailure, QStringLiteral("The character loaded before could not be loaded "
                                            "again either: %1"));
        if (!restoreFailure) {
            // The list holds upper-case names, so the previous name is upper-cased before the
            // search.
            const int entry = int(panel.listItems(Combo1).indexOf(previous.toUpper()));
            if (entry >= 0)
                panel.setListIndex(Combo1, entry);
        }
    }

    note(attempt([&] { FillLanguageList(shared, services); }),
         QStringLiteral("The language list could not be filled: %1"));
    attempt([&] { CentreCharacter(shared, services); });

    // The text, the bar and the record are set together, at 1.5 and bar 8, before ScaleCharacter
    // runs.
    panel.setText(QStringLiteral("Label17"), DefaultScale);
    panel.setValue(QStringLiteral("VScroll1"), DefaultScaleBar);
    settings.AgentScale = DefaultScale;
    attempt([&] { ScaleCharacter(shared, services); });

    const std::pair<const char*, bool> boxes[] = {
        {"Check3", false}, {"Check2", true},  {"Check4", false}, {"Check5", true},
        {"Check6", false}, {"Check7", false}, {"Check8", false},
    };
    // Ticking Check2 while handlers are inert sets no enabled states; alignEnabledStates does that
    // afterwards.
    for (const auto& [box, ticked] : boxes)
        panel.setChecked(QString::fromLatin1(box), ticked);
    // Ticking Option1 clears Option2 through its option group.
    panel.setChecked(QStringLiteral("Option1"), true);
    settings.DisallowSongComments = false;
    settings.DjAlwaysAppears = true;
    settings.CentreAgent = false;
    settings.AlwaysVisible = true;
    settings.Invisible = false;
    settings.AutoLoadWinamp = false;
    settings.TriggersEnabled = false;
    settings.RandomOrSequential = QStringLiteral("Random");
    alignEnabledStates(panel);

    // Comments are loaded separately so that a RuntimeError is described through
    // LoadFailureMessage with the file name.
    try {
        LoadComments(shared, services);
    } catch (const RuntimeError& error) {
        problems.append(LoadFailureMessage(shared, QStringLiteral("comments.txt"), error));
    } catch (const std::exception& error) {
        problems.append(QString::fromLocal8Bit(error.what()));
    }
    shared.SettingsLoading = false;

    attempt([&] {
        if (!shared.Character)
            return;
        shared.Character->show(true);
        shared.Character->speak(QStringLiteral("\\Chr=Normal\\"));
    });
    note(attempt([&] { SaveSettings(shared, services); }),
         QStringLiteral("The settings could not be saved: %1"));
    return problems.join(QStringLiteral("\n\n"));
}
