// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechEngine.h"

#include "platform/speech/PcmPlayback.h"
#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechStream.h"
#include "platform/speech/SpeechSynthesiser.h"
#include "platform/speech/SynthesisWorker.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QtGlobal>

namespace {

// deleted from the event loop, so that a listener may drop one inside one of its signals
template <typename T> std::shared_ptr<T> deletedLater(T* object)
{
    // When the last shared_ptr goes, Qt is asked to delete the object once control is back in the
    // event loop.
    return std::shared_ptr<T>(object, [](T* p) { p->deleteLater(); });
}

} // namespace

class SpeechEngine::Private
{
public:
    // Set by MIXTALK_AUDIO=null; streams are then never opened and every playback is silent.
    bool silentOnly = false;
    // Overwritten by each playback that sends its sound to a stream.
    bool audible = true;
    bool warnedStart = false;
    QStringList warnedLanguages;
    // last, so that its thread ends before the rest goes
    SynthesisWorker worker;
};

SpeechEngine::SpeechEngine(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->silentOnly =
        qEnvironmentVariable("MIXTALK_AUDIO").trimmed().compare(u"null", Qt::CaseInsensitive) == 0;
    // Starts true only when a default output device exists.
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
    // The speech is synthesised on this thread and completed before it plays, so the playback
    // starts inside this call.
    auto speech = deletedLater(new PreparedSpeech(script, voice));
    SynthesisedSpeech synthesised = SpeechSynthesiser::synthesise(script, voice);
    warnAbout(synthesised, voice);
    speech->complete(std::move(synthesised));
    // A null stream makes the next overload open a stream of its own for this utterance.
    return speak(std::move(speech), nullptr);
}

std::shared_ptr<PreparedSpeech> SpeechEngine::prepare(const SpeechScript& script,
                                                      const VoiceSettings& voice)
{
    auto speech = deletedLater(new PreparedSpeech(script, voice));
    // the speech goes back to the GUI thread through the engine, which outlives the worker
    d->worker.add(
        script, voice, speech,
        [this, wanted = std::weak_ptr<PreparedSpeech>(speech), voice](SynthesisedSpeech done) {
            // The result is queued onto the engine's thread. The weak pointer lets speech dropped
            // in the meantime be abandoned without being completed.
            QMetaObject::invokeMethod(
                this,
                [this, wanted, voice, done = std::move(done)]() mutable {
                    if (const auto speech = wanted.lock()) {
                        warnAbout(done, voice);
                        speech->complete(std::move(done));
                        // Emitted only for speech that someone still holds.
                        Q_EMIT speechReady(speech->script().displayText);
                    }
                },
                Qt::QueuedConnection);
        });
    return speech;
}

std::shared_ptr<SpeechPlayback> SpeechEngine::speak(std::shared_ptr<PreparedSpeech> speech,
                                                    std::shared_ptr<SpeechStream> stream)
{
    // A voice with audible off, or the engine in silent mode, plays on the silent clock even when
    // a stream was passed.
    const bool wantSound = !d->silentOnly && speech->voice().audible;
    if (wantSound && !stream)
        stream = openStream();
    auto playback = deletedLater(new PcmPlayback(std::move(speech), wantSound ? stream : nullptr));
    playback->setSoundListener([engine = QPointer<SpeechEngine>(this)](bool reachesSound) {
        // QPointer drops the update if the engine is gone by the time the playback reports.
        if (engine)
            engine->d->audible = reachesSound;
    });
    playback->start();
    return playback;
}

std::shared_ptr<SpeechStream> SpeechEngine::openStream()
{
    auto stream = deletedLater(new SpeechStream);
    // In silent mode the stream is handed out unopened.
    if (!d->silentOnly)
        stream->open();
    return stream;
}

void SpeechEngine::warnAbout(const SynthesisedSpeech& speech, const VoiceSettings& voice)
{
    // Each warning comes once per engine. The language warning comes once per language string as
    // given, so "en-US" and "en-us" are warned about separately.
    if (!speech.synthesised && !d->warnedStart) {
        d->warnedStart = true;
        qWarning("%s", qPrintable(SpeechSynthesiser::startError()));
    }
    if (!speech.voiceFound && !d->warnedLanguages.contains(voice.language)) {
        d->warnedLanguages.append(voice.language);
        qWarning("espeak-ng has no voice for the language \"%s\": English speaks instead",
                 qPrintable(voice.language));
    }
}

bool SpeechEngine::isAudible() const
{
    return d->audible;
}

QStringList SpeechEngine::languages()
{
    return SpeechSynthesiser::languages();
}
