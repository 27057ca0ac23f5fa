// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPanel.h"

#include "common/Services.h"
#include "dj/Module1.h"
#include "library/TriggersLoader.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"

namespace {

constexpr int NameLimit = 50;

void recomputePickRange(Module1& shared)
{
    DjSettings& settings = shared.Settings;
    settings.PickRange = ComputePickRange(settings.ChancePercent, shared.Comments.CommentCount);
}

void showChance(Module1& shared, Services& services)
{
    services.panel.setText(Control::ChancePercent, QString::number(shared.Settings.ChancePercent));
}

QString nameIn(const Services& services, Control box, bool cut)
{
    const QString text = services.panel.text(box);
    return cut ? text.left(NameLimit) : text;
}

} // namespace

void Check1_Click(Module1& shared, Services& services)
{
    const bool on = services.panel.isChecked(Control::MustTalkEnabled);
    services.panel.setEnabled(Controls::mustTalkControls(), on);
    shared.Settings.MaxTransWithoutDjEnabled = on;
}

void Check2_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const bool always = services.panel.isChecked(Control::AlwaysTalks);
    shared.Settings.DjAlwaysAppears = always;
    services.panel.setEnabled(Controls::chanceControls(), !always);
    if (always)
        return;
    recomputePickRange(shared);
    // the bar's change handler, run only when the value really changes, finds the same chance
    services.panel.setValue(Control::ChanceBar, 100 - shared.Settings.ChancePercent);
    showChance(shared, services);
}

void Check3_Click(Module1& shared, Services& services)
{
    shared.Settings.DisallowSongComments = services.panel.isChecked(Control::NoSongComments);
}

void Check8_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const bool on = services.panel.isChecked(Control::UseTriggers);
    shared.Settings.TriggersEnabled = on;
    services.panel.setEnabled(Controls::triggerControls(), on);
    if (!on) {
        services.panel.setText(Control::TriggerCount, QString());
        return;
    }
    services.panel.setChecked(Control::TestComment, true);
    LoadTriggers(shared, services);
}

void Option1_Click(Module1& shared, Services& services)
{
    if (services.panel.isChecked(Control::RandomComments))
        shared.Settings.RandomOrSequential = QStringLiteral("Random");
}

void Option2_Click(Module1& shared, Services& services)
{
    if (services.panel.isChecked(Control::SequentialComments))
        shared.Settings.RandomOrSequential = QStringLiteral("Sequential");
}

void VScroll2_Change(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    shared.Settings.ChancePercent = qint16(100 - services.panel.value(Control::ChanceBar));
    showChance(shared, services);
    recomputePickRange(shared);
}

void VScroll3_Change(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    shared.Settings.MaxTransWithoutDj = qint16(6 - services.panel.value(Control::MustTalkBar));
    shared.Song.DjlessCount = 0;
    services.panel.setText(Control::MustTalkCount,
                           QString::number(shared.Settings.MaxTransWithoutDj));
}

void Text1_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.VipName = nameIn(services, Control::VipName, true);
}

void Text3_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.DjName = nameIn(services, Control::DjName, true);
}

void Text4_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.StationName = nameIn(services, Control::StationName, true);
}

void Text1_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.VipName = nameIn(services, Control::VipName, false);
}

void Text3_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.DjName = nameIn(services, Control::DjName, true);
}

void Text4_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.StationName = nameIn(services, Control::StationName, true);
}

void Text5_Change(Module1&, Services& services)
{
    services.panel.setEnabled(Control::TestPhraseButton,
                              !services.panel.text(Control::TestPhrase).isEmpty());
}
