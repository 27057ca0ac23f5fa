// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechEngine.h"

#include "platform/speech/PcmPlayback.h"
#include "platform/speech/SpeechSynthesiser.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtGlobal>

class SpeechEngine::Private
{
public:
    bool silentOnly = false;
    bool audible = true;
    bool warnedStart = false;
    QStringList warnedLanguages;
};

SpeechEngine::SpeechEngine(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->silentOnly =
        qEnvironmentVariable("MIXTALK_AUDIO").trimmed().compare(u"null", Qt::CaseInsensitive) == 0;
    d->audible = !d->silentOnly && !QMediaDevices::defaultAudioOutput().isNull();
}

SpeechEngine::~SpeechEngine() = default;

std::shared_ptr<SpeechPlayback> SpeechEngine::speak(const QString& text, const VoiceSettings& voice)
{
    return speak(SpeechScript::parse(text), voice);
}

std::shared_ptr<SpeechPlayback> SpeechEngine::speak(const SpeechScript& script,
                                                    const VoiceSettings& voice)
{
    SynthesisedSpeech speech = SpeechSynthesiser::synthesise(script, voice);
    if (!speech.synthesised && !d->warnedStart) {
        d->warnedStart = true;
        qWarning("%s", qPrintable(SpeechSynthesiser::startError()));
    }
    if (!speech.voiceFound && !d->warnedLanguages.contains(voice.language)) {
        d->warnedLanguages.append(voice.language);
        qWarning("espeak-ng has no voice for the language \"%s\": English speaks instead",
                 qPrintable(voice.language));
    }
    const bool wantSound = !d->silentOnly && voice.audible;
    // deleted from the event loop, so a listener may drop it inside one of its signals
    std::shared_ptr<PcmPlayback> playback(new PcmPlayback(std::move(speech)),
                                          [](PcmPlayback* p) { p->deleteLater(); });
    playback->start(wantSound ? PcmPlayback::Output::Sound : PcmPlayback::Output::Silent);
    if (wantSound && !playback->speech().pcm.isEmpty())
        d->audible = playback->reachesSound();
    return playback;
}

bool SpeechEngine::isAudible() const
{
    return d->audible;
}

QStringList SpeechEngine::languages()
{
    return SpeechSynthesiser::languages();
}
