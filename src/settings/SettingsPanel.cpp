// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPanel.h"

#include "common/Characters.h"
#include "common/Services.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"
#include "settings/SettingsState.h"

namespace {

void recomputePickRange(DjSettings& settings, qint16 commentCount)
{
    settings.PickRange = ComputePickRange(settings.ChancePercent, commentCount);
}

void showChance(const SettingsState& shared, Services& services)
{
    services.panel.setText(Control::ChancePercent, QString::number(shared.Settings.ChancePercent));
}

QString nameIn(const Services& services, Control box, bool cut)
{
    const QString text = services.panel.text(box);
    return cut ? Characters::left(text, NameLimit) : text;
}

} // namespace

void Check1_Click(SettingsState& shared, Services& services)
{
    // This handler has no loading guard, so a change during a load also updates the record and the
    // enabled states.
    const bool on = services.panel.isChecked(Control::MustTalkEnabled);
    services.panel.setEnabled(Controls::mustTalkControls(), on);
    shared.Settings.MaxTransWithoutDjEnabled = on;
}

void Check2_Click(SettingsState& shared, Services& services, qint16 commentCount)
{
    // While loading, the record is left to ReadSettings.
    if (shared.SettingsLoading)
        return;
    const bool always = services.panel.isChecked(Control::AlwaysTalks);
    shared.Settings.DjAlwaysAppears = always;
    services.panel.setEnabled(Controls::chanceControls(), !always);
    // When the DJ always appears, the pick range, the bar and the text are left as they were.
    if (always)
        return;
    recomputePickRange(shared.Settings, commentCount);
    // the bar's change handler, run only when the value really changes, finds the same chance
    services.panel.setValue(Control::ChanceBar, 100 - shared.Settings.ChancePercent);
    showChance(shared, services);
}

void Check3_Click(SettingsState& shared, Services& services)
{
    shared.Settings.DisallowSongComments = services.panel.isChecked(Control::NoSongComments);
}

void Option1_Click(SettingsState& shared, Services& services)
{
    if (services.panel.isChecked(Control::RandomComments))
        shared.Settings.RandomOrSequential = QStringLiteral("Random");
}

void Option2_Click(SettingsState& shared, Services& services)
{
    if (services.panel.isChecked(Control::SequentialComments))
        shared.Settings.RandomOrSequential = QStringLiteral("Sequential");
}

void VScroll2_Change(SettingsState& shared, Services& services, qint16 commentCount)
{
    if (shared.SettingsLoading)
        return;
    // The bar is inverted: a bar value of 25 gives a chance of 75, and the pick range then follows
    // the new chance.
    shared.Settings.ChancePercent = qint16(100 - services.panel.value(Control::ChanceBar));
    showChance(shared, services);
    recomputePickRange(shared.Settings, commentCount);
}

void VScroll3_Change(SettingsState& shared, Services& services, qint16& djlessCount)
{
    if (shared.SettingsLoading)
        return;
    // A bar value of 4 gives a count of 2, and the running count of transitions without the DJ
    // starts again at 0.
    shared.Settings.MaxTransWithoutDj = qint16(6 - services.panel.value(Control::MustTalkBar));
    djlessCount = 0;
    services.panel.setText(Control::MustTalkCount,
                           QString::number(shared.Settings.MaxTransWithoutDj));
}

void Text1_KeyPress(SettingsState& shared, Services& services, int keyAscii)
{
    // Enter commits the typed name, cut to NameLimit characters.
    if (keyAscii == EnterKey)
        shared.Settings.VipName = nameIn(services, Control::VipName, true);
}

void Text3_KeyPress(SettingsState& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.DjName = nameIn(services, Control::DjName, true);
}

void Text4_KeyPress(SettingsState& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.StationName = nameIn(services, Control::StationName, true);
}

void Text1_LostFocus(SettingsState& shared, Services& services)
{
    shared.Settings.VipName = nameIn(services, Control::VipName, false);
}

void Text3_LostFocus(SettingsState& shared, Services& services)
{
    shared.Settings.DjName = nameIn(services, Control::DjName, true);
}

void Text4_LostFocus(SettingsState& shared, Services& services)
{
    shared.Settings.StationName = nameIn(services, Control::StationName, true);
}

void Text5_Change(Services& services)
{
    // The test button is enabled for any text that is not empty, white space included.
    services.panel.setEnabled(Control::TestPhraseButton,
                              !services.panel.text(Control::TestPhrase).isEmpty());
}
