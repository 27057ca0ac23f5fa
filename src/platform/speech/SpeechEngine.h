// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class PreparedSpeech;
class SpeechStream;
struct SpeechScript;
struct SynthesisedSpeech;

// Which synthesiser speaks. Flite speaks English only: other languages go to espeak-ng.
enum class VoiceEngine { EspeakNg, Flite };

// How a voice sounds. Language is an espeak-ng language name ("en-us", "fr-fr"), matched
// without regard to case; "_" counts as "-". A language without a voice speaks with English.
struct VoiceSettings
{
    QString language = QStringLiteral("en-us");
    int wordsPerMinute = 175; // 80..450
    int pitch = 50;           // 0..100
    int volume = 100;         // 0..200
    bool audible = true;      // false: speech output off; the words still take their time
    int gender = 0;           // 0 the language's own voice, 1 male, 2 female
    int variant = 0;          // with a gender: which of its voices, from 0
    VoiceEngine engine = VoiceEngine::EspeakNg;
    QString fliteVoice = QStringLiteral("slt"); // one of FliteSynthesiser::voiceNames()

    bool operator==(const VoiceSettings&) const = default;
};

// One utterance being played. It reports each word as it starts and its end, on the GUI
// thread, never before speak() has returned; finished() comes exactly once, also when the
// sound output fails. Dropping the last reference stops the sound.
class SpeechPlayback : public QObject
{
    Q_OBJECT
public:
    virtual bool isFinished() const = 0;
    // the text as shown to the user: agent tags removed, control characters made blanks
    virtual QString displayText() const = 0;
    // ends the speech now; finished() follows unless it has come already
    virtual void stop() {}

Q_SIGNALS:
    // position and length of the word in displayText()
    void wordStarted(int position, int length);
    void finished();
};

// Speech synthesised with libespeak-ng and played through the sound server (Qt Multimedia).
// With MIXTALK_AUDIO=null, or when no sound server answers, it plays to a silent sink that
// keeps real time. Agent tags in the text ("\Chr=Whisper\", "\Pau=500\") are never spoken:
// they change how the voice sounds (SpeechScript says how). No markup is interpreted.
// Speech can be prepared ahead: it is then synthesised on the engine's own worker thread, one
// text at a time in the order asked for, while the window's thread goes on. Use from the GUI
// thread only; what it hands out must not outlive it.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    explicit SpeechEngine(QObject* parent = nullptr);
    ~SpeechEngine() override;

    // synthesised at once, on the calling thread, and played through a stream of its own
    std::shared_ptr<SpeechPlayback> speak(const QString& text, const VoiceSettings& voice);
    std::shared_ptr<SpeechPlayback> speak(const SpeechScript& script, const VoiceSettings& voice);

    // starts synthesising on the worker thread; dropping it before it is ready abandons it
    std::shared_ptr<PreparedSpeech> prepare(const SpeechScript& script, const VoiceSettings& voice);
    // plays prepared speech through stream as soon as it is synthesised
    std::shared_ptr<SpeechPlayback> speak(std::shared_ptr<PreparedSpeech> speech,
                                          std::shared_ptr<SpeechStream> stream);
    // a stream to the sound server that stays open between utterances; connected at once
    // unless speech is silent (MIXTALK_AUDIO=null)
    std::shared_ptr<SpeechStream> openStream();

    // true while speech reaches a real sound output: false with MIXTALK_AUDIO=null or when
    // the last speech found no sound server
    bool isAudible() const;

    // the language names espeak-ng has voices for, lower case, sorted
    static QStringList languages();

Q_SIGNALS:
    // prepared speech has been synthesised and waits to be played
    void speechReady(const QString& displayText);

private:
    // warns once of each thing the synthesiser could not do
    void warnAbout(const SynthesisedSpeech& speech, const VoiceSettings& voice);

    class Private;
    std::unique_ptr<Private> d;
};
