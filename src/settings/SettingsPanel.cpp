// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPanel.h"

#include "app/Module1.h"
#include "app/Services.h"
#include "library/TriggersLoader.h"
#include "settings/ControlPanel.h"
#include "settings/DjSettings.h"

namespace {

constexpr int NameLimit = 50;

QString control(const char16_t* name)
{
    return QString::fromUtf16(name);
}

bool ticked(const Services& services, const char16_t* name)
{
    return services.panel.isChecked(control(name));
}

void setEnabledAll(Services& services, std::initializer_list<const char16_t*> names, bool enabled)
{
    for (const char16_t* name : names)
        services.panel.setEnabled(control(name), enabled);
}

void recomputePickRange(Module1& shared)
{
    DjSettings& settings = shared.Settings;
    settings.PickRange = ComputePickRange(settings.ChancePercent, shared.Comments.CommentCount);
}

void showChance(Module1& shared, Services& services)
{
    services.panel.setText(control(u"Label19"), QString::number(shared.Settings.ChancePercent));
}

QString nameIn(const Services& services, const char16_t* box, bool cut)
{
    const QString text = services.panel.text(control(box));
    return cut ? text.left(NameLimit) : text;
}

} // namespace

void Check1_Click(Module1& shared, Services& services)
{
    const bool on = ticked(services, u"Check1");
    setEnabledAll(services, {u"Label12", u"VScroll3"}, on);
    shared.Settings.MaxTransWithoutDjEnabled = on;
}

void Check2_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const bool always = ticked(services, u"Check2");
    shared.Settings.DjAlwaysAppears = always;
    setEnabledAll(services,
                  {u"Check1", u"Label19", u"VScroll2", u"Label20", u"VScroll3", u"Label12"},
                  !always);
    if (always)
        return;
    recomputePickRange(shared);
    // the bar's change handler, run only when the value really changes, finds the same chance
    services.panel.setValue(control(u"VScroll2"), 100 - shared.Settings.ChancePercent);
    showChance(shared, services);
}

void Check3_Click(Module1& shared, Services& services)
{
    shared.Settings.DisallowSongComments = ticked(services, u"Check3");
}

void Check8_Click(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const bool on = ticked(services, u"Check8");
    shared.Settings.TriggersEnabled = on;
    setEnabledAll(services, {u"reloadtriggers_menu", u"Label22", u"Label23", u"Option4"}, on);
    if (!on) {
        services.panel.setText(control(u"Label22"), QString());
        return;
    }
    services.panel.setChecked(control(u"Option3"), true);
    LoadTriggers(shared, services);
}

void Option1_Click(Module1& shared, Services& services)
{
    if (ticked(services, u"Option1"))
        shared.Settings.RandomOrSequential = QStringLiteral("Random");
}

void Option2_Click(Module1& shared, Services& services)
{
    if (ticked(services, u"Option2"))
        shared.Settings.RandomOrSequential = QStringLiteral("Sequential");
}

void VScroll2_Change(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    shared.Settings.ChancePercent = qint16(100 - services.panel.value(control(u"VScroll2")));
    showChance(shared, services);
    recomputePickRange(shared);
}

void VScroll3_Change(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    shared.Settings.MaxTransWithoutDj = qint16(6 - services.panel.value(control(u"VScroll3")));
    shared.Song.DjlessCount = 0;
    services.panel.setText(control(u"Label12"), QString::number(shared.Settings.MaxTransWithoutDj));
}

void Text1_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.VipName = nameIn(services, u"Text1", true);
}

void Text3_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.DjName = nameIn(services, u"Text3", true);
}

void Text4_KeyPress(Module1& shared, Services& services, int keyAscii)
{
    if (keyAscii == EnterKey)
        shared.Settings.StationName = nameIn(services, u"Text4", true);
}

void Text1_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.VipName = nameIn(services, u"Text1", false);
}

void Text3_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.DjName = nameIn(services, u"Text3", true);
}

void Text4_LostFocus(Module1& shared, Services& services)
{
    shared.Settings.StationName = nameIn(services, u"Text4", true);
}

void Text5_Change(Module1&, Services& services)
{
    services.panel.setEnabled(control(u"Command9"),
                              !services.panel.text(control(u"Text5")).isEmpty());
}
