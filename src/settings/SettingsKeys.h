// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/Control.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

// One setting: its registry value, its default, the check box that holds it where one does,
// and the range a stored number is brought into. The load, the save and the reset to defaults
// all read this table.
struct SettingsKey
{
    const char16_t* name;
    // what a first run writes back, and what the reset puts back
    const char16_t* defaultText;
    // the check box of an on/off setting: the save writes it, the reset ticks it as its
    // default says
    std::optional<Control> box = std::nullopt;
    // a number's range; a stored value outside it is brought into it
    double minimum = 0;
    double maximum = 0;
    // the reset to defaults puts it back; the talking rules, the volume and the history stay
    bool resets = false;
    // the save writes it; the volume and the history are only ever read
    bool saved = true;
};

// in the order the load reads them
inline constexpr std::array<SettingsKey, 19> SettingsKeys{{
    {u"DisallowSSComments", u"0", Control::NoSongComments, 0, 0, true},
    {u"Agent", u"PEEDY", std::nullopt, 0, 0, true},
    {u"VIP", u"You", std::nullopt, 0, 0, true},
    {u"DJname", u"Peedy the Parrot", std::nullopt, 0, 0, true},
    {u"Station", u"Zazode Zoze Z.E.", std::nullopt, 0, 0, true},
    {u"AgentChance%", u"75", std::nullopt, 5, 100},
    {u"AgentScale", u"1.5", std::nullopt, 0.5, 5, true},
    {u"MaxTransWithoutDJ", u"2", std::nullopt, 1, 5},
    {u"MaxTransWithoutDJEnabled", u"1", Control::MustTalkEnabled},
    {u"DJAlwaysAppears", u"1", Control::AlwaysTalks, 0, 0, true},
    {u"CentreAgent", u"0", Control::CentreWhileTalking, 0, 0, true},
    {u"Always", u"1", Control::AlwaysVisible, 0, 0, true},
    {u"Invisible", u"0", Control::Invisible, 0, 0, true},
    {u"RandomOrSequential", u"Random", std::nullopt, 0, 0, true},
    {u"Triggers", u"0", Control::UseTriggers, 0, 0, true},
    {u"AutoLoadWinamp", u"0", Control::AutoOpenClose, 0, 0, true},
    {u"Language", u"English (409)", std::nullopt, 0, 0, true},
    {u"WaveVolUp", u"1", std::nullopt, 0, 0, false, false},
    {u"History", u"15", std::nullopt, 0, 50, false, false},
}};

constexpr const SettingsKey& settingsKey(std::u16string_view name)
{
    for (const SettingsKey& key : SettingsKeys) {
        if (name == key.name)
            return key;
    }
    throw "no such setting"; // a misspelt name does not compile where it is constant
}

inline QString SettingDefault(std::u16string_view name)
{
    return QString::fromUtf16(settingsKey(name).defaultText);
}
