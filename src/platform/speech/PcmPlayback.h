// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SynthesisedSpeech.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class PreparedSpeech;
class SpeechStream;

// Synthesised speech played in real time, through a stream to the sound server or to a
// silent sink whose clock is a timer. It starts once its speech is synthesised. Words are
// reported when they are heard, by the time since the sound started; the end comes once the
// sound server has taken the last sample and the speech's length has passed. A sound server
// that fails midway leaves the rest to the silent clock.
class PcmPlayback : public SpeechPlayback
{
    Q_OBJECT
public:
    // the shortest time an utterance takes, for a text with nothing to say
    static constexpr qint64 minimumMs = 100;
    // how long past its length an utterance waits for the sound server to take the last sample
    static constexpr qint64 graceMs = 2000;

    // stream: nullptr plays to the silent sink
    PcmPlayback(std::shared_ptr<PreparedSpeech> speech, std::shared_ptr<SpeechStream> stream);
    ~PcmPlayback() override;

    // plays as soon as the speech is ready; signals follow from the event loop only
    void start();
    // told once the speech has gone to the sound server, or not
    void setSoundListener(std::function<void(bool reachesSound)> listener);

    bool isFinished() const override { return m_finished; }
    QString displayText() const override;
    void stop() override;

    // true when the sound server took the speech
    bool reachesSound() const { return m_reachedSound; }
    qint64 durationMs() const;
    // the speech as it is played; empty until it is synthesised
    const SynthesisedSpeech& speech() const;
    // when start() was called, and when the sound server was handed the first samples (the
    // silent sink: when its clock started), in ns of the steady clock; -1 before that
    qint64 startedAt() const { return m_startedAt; }
    qint64 firstSampleAt() const { return m_firstSampleAt; }

private:
    void begin();
    void dropSound();
    void tick();
    void schedule();
    void finish();
    static qint64 wordMs(const SpokenWord& word);

    std::shared_ptr<PreparedSpeech> m_speech;
    std::shared_ptr<SpeechStream> m_stream;
    std::function<void(bool)> m_soundListener;
    int m_utterance = 0; // in m_stream, while the sound server plays it
    QElapsedTimer m_clock;
    QTimer m_timer;
    qsizetype m_nextWord = 0;
    qint64 m_startedAt = -1;
    qint64 m_firstSampleAt = -1;
    bool m_started = false;
    bool m_begun = false;
    bool m_taken = false;
    bool m_reachedSound = false;
    bool m_finished = false;
};
