// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/SettingsKeys.h"

#include <QString>
#include <optional>

// The user's settings as the DJ uses them, with the defaults of the settings table. The check
// boxes of the panel hold the appearance settings ("always visible", "invisible", "centre",
// "auto open/close"); the rules read them there, so the record keeps no copy to go stale.
struct DjSettings
{
    QString AgentName = SettingDefault(u"Agent");
    QString VipName = SettingDefault(u"VIP");
    QString DjName = SettingDefault(u"DJname");
    QString StationName = SettingDefault(u"Station");
    qint16 ChancePercent = qint16(SettingDefault(u"AgentChance%").toInt());
    QString AgentScale = SettingDefault(u"AgentScale");
    qint16 MaxTransWithoutDj = qint16(SettingDefault(u"MaxTransWithoutDJ").toInt());
    bool MaxTransWithoutDjEnabled = SettingDefault(u"MaxTransWithoutDJEnabled") == u"1";
    bool DjAlwaysAppears = SettingDefault(u"DJAlwaysAppears") == u"1";
    bool DisallowSongComments = SettingDefault(u"DisallowSSComments") == u"1";
    bool TriggersEnabled = SettingDefault(u"Triggers") == u"1";
    QString RandomOrSequential = SettingDefault(u"RandomOrSequential");
    QString Language = SettingDefault(u"Language");
    bool WaveVolUp = SettingDefault(u"WaveVolUp") == u"1";
    qint16 History = qint16(SettingDefault(u"History").toInt());
    std::optional<qint16> AgentLeft;
    std::optional<qint16> AgentTop;

    // 100 / ChancePercent x CommentCount, rounded: the talk engine draws 1..PickRange
    qint16 PickRange = 0;
    // the loaded character's size before scaling
    qint16 AgentBaseHeight = 0;
    qint16 AgentBaseWidth = 0;
};

// The characters kept of a name (the DJ's, the listener's, the station's), as stored and as typed
constexpr qsizetype NameLimit = 50;

// 100 / chance x comment count, in double precision, halves to even, as a 16-bit number
qint16 ComputePickRange(qint16 chancePercent, qint16 commentCount);

struct Services;
struct SettingsState;

// Reads every setting (writing back the default of each absent one) and fills the panel.
// commentCount: the comments loaded now, for the pick range.
void ReadSettings(DjSettings& settings, Services& services, qint16 commentCount);
// Writes the settings the save writes; nothing while SettingsLoading is true.
void WriteSettings(const SettingsState& state, Services& services);
// The language id in a language text: the hexadecimal digits after its first "(".
quint32 LanguageIdOf(const QString& language);
