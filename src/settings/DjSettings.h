// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The user's settings as the DJ uses them. The check boxes of the panel hold the on/off
// settings; the record holds the rest and mirrors the boxes after a load.
struct DjSettings
{
    QString AgentName = QStringLiteral("PEEDY");
    QString VipName = QStringLiteral("You");
    QString DjName = QStringLiteral("Peedy the Parrot");
    QString StationName = QStringLiteral("Zazode Zoze Z.E.");
    qint16 ChancePercent = 75;
    QString AgentScale = QStringLiteral("1.5");
    qint16 MaxTransWithoutDj = 2;
    bool MaxTransWithoutDjEnabled = true;
    bool DjAlwaysAppears = true;
    bool DisallowSongComments = false;
    bool CentreAgent = false;
    bool AlwaysVisible = true;
    bool Invisible = false;
    bool AutoLoadWinamp = false;
    bool TriggersEnabled = false;
    QString RandomOrSequential = QStringLiteral("Random");
    QString Language = QStringLiteral("English (409)");
    bool WaveVolUp = true;
    qint16 History = 15;
    std::optional<qint16> AgentLeft;
    std::optional<qint16> AgentTop;

    // 100 / ChancePercent x CommentCount, rounded: the talk engine draws 1..PickRange
    qint16 PickRange = 0;
    // the loaded character's size before scaling
    qint16 AgentBaseHeight = 0;
    qint16 AgentBaseWidth = 0;
};

// 100 / chance x comment count, in double precision, halves to even, as a 16-bit number
qint16 ComputePickRange(qint16 chancePercent, qint16 commentCount);

struct Module1;
struct Services;

// Reads every setting (writing back the default of each absent one), fills the panel,
// connects the agent and loads the character. Raises RuntimeError when the character fails.
void LoadSettings(Module1& shared, Services& services);
// Writes the settings and the character's position; nothing while SettingsLoading is true.
void SaveSettings(Module1& shared, Services& services);
void SaveAgentPosition(Module1& shared, Services& services);
void LoadAgentPosition(Module1& shared, Services& services);
// The language id in a language text: the hexadecimal digits after its first "(".
quint32 LanguageIdOf(const QString& language);
