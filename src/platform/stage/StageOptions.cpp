// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/StageOptions.h"

#include "common/SettingsFolder.h"
#include "platform/speech/FliteSynthesiser.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

// A key that is missing or does not hold a whole number makes toInt fail, so the fallback is
// returned unclamped; a number that was read is forced into low..high instead, so a stored Speed
// of 300 reads back as 200.
int readNumber(const QSettings& settings, const char* key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

bool readFlag(const QSettings& settings, const char* key, bool fallback)
{
    // Only true, 1, false and 0 count, in any case and with spaces around them; an empty or other
    // value, as from a missing key, keeps the fallback.
    const QString text = settings.value(QLatin1String(key)).toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return fallback;
}

QString readVoice(const QSettings& settings)
{
    const QString name =
        settings.value(QStringLiteral("Stage/Voice")).toString().trimmed().toLower();
    // A name that is neither espeak-ng nor a known Flite voice reads as empty, which means the
    // character's own voice.
    if (name == StageOptions::espeakNgVoice() || FliteSynthesiser::voiceNames().contains(name))
        return name;
    return {};
}

} // namespace

VoiceSettings StageOptions::apply(VoiceSettings voice) const
{
    // Integer arithmetic on the character's own speed: 180 words per minute at 150 % gives 270,
    // while 120 at 50 % gives 60 and is raised to 80.
    voice.wordsPerMinute = std::clamp(voice.wordsPerMinute * speedPercent / 100, 80, 450);
    voice.pitch = std::clamp(voice.pitch + pitchOffset, 0, 100);
    // The volume is not scaled from the character's: the option's value replaces it.
    voice.volume = std::clamp(volume, 0, 200);
    voice.audible = speechOutput;
    // An empty choice leaves the engine and Flite voice as the character had them; choosing
    // espeak-ng changes only the engine and leaves fliteVoice as it was.
    if (this->voice == espeakNgVoice()) {
        voice.engine = VoiceEngine::EspeakNg;
    } else if (!this->voice.isEmpty()) {
        voice.engine = VoiceEngine::Flite;
        voice.fliteVoice = this->voice;
    }
    return voice;
}

QString StageOptions::defaultFilePath()
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("stage.ini"));
}

StageOptions StageOptions::load(const QString& filePath)
{
    StageOptions options;
    // Opened read-only; a file that does not exist has no keys, so every option keeps the default
    // it was built with.
    const QSettings settings(filePath, QSettings::IniFormat);
    options.speechOutput = readFlag(settings, "Stage/SpeechOutput", options.speechOutput);
    options.balloon = readFlag(settings, "Stage/Balloon", options.balloon);
    options.speedPercent = readNumber(settings, "Stage/Speed", options.speedPercent, 50, 200);
    options.pitchOffset = readNumber(settings, "Stage/Pitch", options.pitchOffset, -50, 50);
    options.volume = readNumber(settings, "Stage/Volume", options.volume, 0, 200);
    options.voice = readVoice(settings);
    return options;
}

void StageOptions::save(const QString& filePath) const
{
    // The folder is made first so that a first save can create the file inside it.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSettings settings(filePath, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Stage/SpeechOutput"), speechOutput);
    settings.setValue(QStringLiteral("Stage/Balloon"), balloon);
    settings.setValue(QStringLiteral("Stage/Speed"), speedPercent);
    settings.setValue(QStringLiteral("Stage/Pitch"), pitchOffset);
    settings.setValue(QStringLiteral("Stage/Volume"), volume);
    settings.setValue(QStringLiteral("Stage/Voice"), voice);
    // Writes to the file before returning, rather than when settings goes out of scope.
    settings.sync();
}
