// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

struct SpeechScript;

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
// Use from the GUI thread only.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    explicit SpeechEngine(QObject* parent = nullptr);
    ~SpeechEngine() override;

    std::shared_ptr<SpeechPlayback> speak(const QString& text, const VoiceSettings& voice);
    std::shared_ptr<SpeechPlayback> speak(const SpeechScript& script, const VoiceSettings& voice);
    // true while speech reaches a real sound output: false with MIXTALK_AUDIO=null or when
    // the last speech found no sound server
    bool isAudible() const;

    // the language names espeak-ng has voices for, lower case, sorted
    static QStringList languages();

private:
    class Private;
    std::unique_ptr<Private> d;
};
