// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

// How a voice sounds. Language is an espeak-ng language name ("en-us", "fr-fr").
struct VoiceSettings
{
    QString language = QStringLiteral("en-us");
    int wordsPerMinute = 175;
    int pitch = 50;  // 0..100
    int volume = 100; // 0..200
    bool audible = true; // false: speech output off; the words still take their time
};

// One utterance being played. It reports each word as it starts and its end, on the GUI
// thread; finished() comes exactly once, also when the sound output fails.
class SpeechPlayback : public QObject
{
    Q_OBJECT
public:
    virtual bool isFinished() const = 0;
    // the text as shown to the user: agent tags removed
    virtual QString displayText() const = 0;

Q_SIGNALS:
    // position and length of the word in displayText()
    void wordStarted(int position, int length);
    void finished();
};

// Speech synthesised with libespeak-ng and played through the sound server (Qt Multimedia).
// With MIXTALK_AUDIO=null, or when no sound server answers, it plays to a silent sink that
// keeps real time. Agent tags in the text ("\Chr=Normal\", "\Pau=500\") are never spoken:
// \Pau=N\ is a pause of N ms, other tags are dropped.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    explicit SpeechEngine(QObject* parent = nullptr);
    ~SpeechEngine() override;

    std::shared_ptr<SpeechPlayback> speak(const QString& text, const VoiceSettings& voice);
    // true while speech reaches a real sound output
    bool isAudible() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
