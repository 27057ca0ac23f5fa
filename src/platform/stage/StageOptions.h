// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"

#include <QString>

// What the user chose in the character options window. Speed, pitch and volume adjust each
// character's own voice, so characters keep sounding different.
struct StageOptions
{
    bool speechOutput = true; // false: words shown, nothing heard
    bool balloon = true;
    int speedPercent = 100; // 50..200, of the character's own speed
    int pitchOffset = 0;    // -50..50, added to the character's own pitch
    int volume = 100;       // 0..200
    // "" the character's own, else espeakNgVoice() or one of FliteSynthesiser::voiceNames()
    QString voice;

    static QString espeakNgVoice() { return QStringLiteral("espeak-ng"); }

    VoiceSettings apply(VoiceSettings voice) const;

    // stage.ini in the folder of MIXTALK_REGISTRY when set, else in $XDG_CONFIG_HOME/mixtalk
    static QString defaultFilePath();
    // Missing or unreadable values keep their defaults; values out of range are clamped.
    static StageOptions load(const QString& filePath);
    // Written whole through a temporary file; a file that cannot be written is left as it was.
    void save(const QString& filePath) const;

    bool operator==(const StageOptions&) const = default;
};
