// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/ResetDefaults.h"
#include "dj/LoadSettings.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/LanguageList.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "dj/CharacterList.h"
#include "dj/Module1.h"
#include "library/CommentsLoader.h"
#include "library/EditAndReload.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"
#include "settings/SettingsKeys.h"

#include <optional>

namespace {

// the default character by its file's own name
const QString DefaultAgent = QStringLiteral("Peedy");

// Runs one step of the reset; a failure is passed over and described.
template <typename Step> std::optional<QString> attempt(Step&& step)
{
    // Catches RuntimeError and std::exception only; any other exception propagates out of the
    // reset.
    try {
        step();
    } catch (const RuntimeError& error) {
        // Trimmed so the text fits into the sentence templates of ResetToDefaults.
        return error.description().trimmed();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    // nullopt means the step succeeded.
    return std::nullopt;
}

// Keeps the panel text and the setting identical.
void setName(ControlPanel& panel, Control control, QString& setting, const QString& name)
{
    panel.setText(control, name);
    setting = name;
}

// Records the natural height and width as the base sizes, before ScaleCharacter changes them. A
// throwing load leaves Character unchanged.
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
    // Chance controls are enabled only without AlwaysTalks, and AlwaysVisible only without
    // Invisible. Trigger controls follow UseTriggers, and with triggers off TestComment is
    // checked.
    const bool alwaysTalks = panel.isChecked(Control::AlwaysTalks);
    panel.setEnabled(Controls::chanceControls(), !alwaysTalks);
    panel.setEnabled(Control::AlwaysVisible, !panel.isChecked(Control::Invisible));
    const bool triggers = panel.isChecked(Control::UseTriggers);
    panel.setEnabled(Controls::triggerControls(), triggers);
    if (!triggers)
        panel.setChecked(Control::TestComment, true);
}

} // namespace

QString ResetToDefaults(Module1& shared, Services& services)
{
    DjSettings& settings = shared.Settings;
    ControlPanel& panel = services.panel;
    QStringList problems;
    // Appends the template with %1 filled by the failure text. A success adds nothing.
    const auto note = [&problems](const std::optional<QString>& failure, const QString& what) {
        if (failure)
            problems.append(what.arg(*failure));
    };

    // While this is true, Combo1_Click and SaveSettings return early, so FillCharacterList only
    // fills and selects without switching characters.
    shared.SettingsLoading = true;
    setName(panel, Control::VipName, settings.VipName, SettingDefault(u"VIP"));
    setName(panel, Control::DjName, settings.DjName, SettingDefault(u"DJname"));
    setName(panel, Control::StationName, settings.StationName, SettingDefault(u"Station"));

    // Kept to unload the old character and, if needed, to load it back.
    const QString previous = settings.AgentName;
    settings.AgentName = DefaultAgent;
    settings.Language = SettingDefault(u"Language");
    // When the default is not installed, the first entry is selected so the list shows something.
    // AgentName stays the default.
    note(attempt([&] {
             FillCharacterList(shared, services);
             if (panel.listIndex(Control::CharacterList) < 0 &&
                 !panel.listItems(Control::CharacterList).isEmpty())
                 panel.setListIndex(Control::CharacterList, 0);
         }),
         QStringLiteral("The character list could not be filled: %1"));

    // Failures to hide or unload are ignored and not reported. Character is cleared in any case.
    attempt([&] {
        if (shared.Character)
            shared.Character->hide(true);
    });
    shared.Character = nullptr;
    attempt([&] { services.agent.unload(previous); });

    const std::optional<QString> loadFailure =
        attempt([&] { loadCharacter(shared, services, settings.AgentName); });
    // The DJ needs a character, so AgentName goes back to the previous one and that one is loaded
    // again.
    if (loadFailure) {
        // without a character the DJ cannot talk: the one loaded before comes back
        settings.AgentName = previous;
        const std::optional<QString> restoreFailure =
            attempt([&] { loadCharacter(shared, services, previous); });
        problems.append(QStringLiteral("The default character %1 could not be loaded: %2")
                            .arg(DefaultAgent, *loadFailure));
        note(restoreFailure, QStringLiteral("The character loaded before could not be loaded "
                                            "again either: %1"));
        // Only after a successful restore is the list pointed at the previous entry, matched in
        // upper case like every list id.
        if (!restoreFailure) {
            const int entry =
                int(panel.listItems(Control::CharacterList).indexOf(previous.toUpper()));
            if (entry >= 0)
                panel.setListIndex(Control::CharacterList, entry);
        }
    }

    note(attempt([&] { FillLanguageList(shared, shared, services); }),
         QStringLiteral("The language list could not be filled: %1"));
    attempt([&] { CentreCharacter(shared, services); });

    const QString scale = SettingDefault(u"AgentScale");
    panel.setText(Control::SizeFactor, scale);
    // The bar value is 11 minus twice the scale, rounded half to even: "1.5" gives 8, and "1.25"
    // gives 8.5, which rounds to 8. Text that is not a number reads as 0 and gives 11.
    panel.setValue(Control::SizeBar, int(TextNumber::roundHalfEven(11 - 2 * scale.toDouble())));
    settings.AgentScale = scale;
    attempt([&] { ScaleCharacter(shared, shared.Settings, services); });

    // Only keys marked to reset and bound to a box change; each is checked exactly when its
    // default text is "1". Other keys keep their state.
    for (const SettingsKey& key : SettingsKeys) {
        if (key.resets && key.box)
            panel.setChecked(*key.box, key.defaultText == std::u16string_view(u"1"));
    }
    settings.RandomOrSequential = SettingDefault(u"RandomOrSequential");
    // Any value other than "Random" checks SequentialComments.
    panel.setChecked(settings.RandomOrSequential == u"Random" ? Control::RandomComments
                                                              : Control::SequentialComments,
                     true);
    // Read back from the boxes just set, so the settings match what the panel shows.
    settings.DisallowSongComments = panel.isChecked(Control::NoSongComments);
    settings.DjAlwaysAppears = panel.isChecked(Control::AlwaysTalks);
    settings.TriggersEnabled = panel.isChecked(Control::UseTriggers);
    alignEnabledStates(panel);

    // A comments failure becomes a message naming comments.txt, and the reset goes on.
    try {
        LoadComments(shared, shared, shared.Settings, services);
    } catch (const RuntimeError& error) {
        problems.append(LoadFailureMessage(shared, shared, QStringLiteral("comments.txt"), error));
    } catch (const std::exception& error) {
        problems.append(QString::fromLocal8Bit(error.what()));
    }
    // Cleared before the save; while it is true, SaveSettings writes nothing.
    shared.SettingsLoading = false;

    attempt([&] {
        if (!shared.Character)
            return;
        shared.Character->show(true);
        shared.Character->speak(QStringLiteral("\\Chr=Normal\\"));
    });
    QString unsaved;
    // A save can fail in two ways: an exception, or reason text returned by SaveSettings. Both are
    // reported.
    note(attempt([&] { unsaved = SaveSettings(shared, services); }),
         QStringLiteral("The settings could not be saved: %1"));
    if (!unsaved.isEmpty())
        problems.append(
            QStringLiteral("The default settings are in use but were not saved. %1.").arg(unsaved));
    // Problems are separated by blank lines; the answer is empty when every step succeeded.
    return problems.join(QStringLiteral("\n\n"));
}
