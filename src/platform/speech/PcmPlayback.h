// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechSynthesiser.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <memory>

class QAudioSink;

// Synthesised speech played in real time, to the sound server or to a silent sink whose
// clock is a timer. Words are reported when they are heard, by the time since the sound
// started; the end comes once the sound server has taken the last sample and the speech's
// length has passed. A sound server that fails midway leaves the rest to the silent clock.
class PcmPlayback : public SpeechPlayback
{
    Q_OBJECT
public:
    enum class Output { Sound, Silent };

    // the shortest time an utterance takes, for a text with nothing to say
    static constexpr qint64 minimumMs = 100;
    // how long past its length an utterance waits for the sound server to report the end
    static constexpr qint64 graceMs = 2000;

    explicit PcmPlayback(SynthesisedSpeech speech);
    ~PcmPlayback() override;

    // starts the clock and the sound; signals follow from the event loop only
    void start(Output output);

    bool isFinished() const override { return m_finished; }
    QString displayText() const override { return m_speech.displayText; }
    void stop() override;

    // true when the sound server took the speech
    bool reachesSound() const { return m_reachedSound; }
    qint64 durationMs() const;
    // the speech as it is played
    const SynthesisedSpeech& speech() const { return m_speech; }
    // when the sound server first read samples (the silent sink: when its clock started), in
    // ns of the steady clock; -1 before that
    qint64 firstSampleAt() const { return m_firstSampleAt; }

private:
    class Source;

    void openSink();
    void onSinkState(int state);
    void dropSink();
    void tick();
    void schedule();
    void finish();
    void noteFirstSample();
    qint64 elapsedMs() const;
    static qint64 wordMs(const SpokenWord& word);

    SynthesisedSpeech m_speech;
    std::unique_ptr<Source> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qsizetype m_nextWord = 0;
    std::atomic<qint64> m_firstSampleAt = -1;
    bool m_started = false;
    bool m_opening = false;
    bool m_reachedSound = false;
    bool m_sinkDone = false;
    bool m_finished = false;
};
