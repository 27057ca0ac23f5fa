// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

// The registry values of the settings, in the order the load reads them, with the default
// text that a first run writes back.
struct SettingsKey
{
    const char16_t* name;
    const char16_t* defaultText;
};

inline constexpr std::array<SettingsKey, 19> SettingsKeys{{
    {u"DisallowSSComments", u"0"},
    {u"Agent", u"PEEDY"},
    {u"VIP", u"You"},
    {u"DJname", u"Peedy the Parrot"},
    {u"Station", u"Zazode Zoze Z.E."},
    {u"AgentChance%", u"75"},
    {u"AgentScale", u"1.5"},
    {u"MaxTransWithoutDJ", u"2"},
    {u"MaxTransWithoutDJEnabled", u"1"},
    {u"DJAlwaysAppears", u"1"},
    {u"CentreAgent", u"0"},
    {u"Always", u"1"},
    {u"Invisible", u"0"},
    {u"RandomOrSequential", u"Random"},
    {u"Triggers", u"0"},
    {u"AutoLoadWinamp", u"0"},
    {u"Language", u"English (409)"},
    {u"WaveVolUp", u"1"},
    {u"History", u"15"},
}};
