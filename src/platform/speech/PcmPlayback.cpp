// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"

#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechStream.h"

#include <algorithm>
#include <chrono>

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

PcmPlayback::PcmPlayback(std::shared_ptr<PreparedSpeech> speech,
                         std::shared_ptr<SpeechStream> stream)
    : m_speech(std::move(speech)), m_stream(std::move(stream))
{
    // Single-shot: each tick or stream event reschedules it for the next due moment.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PcmPlayback::tick);
}

PcmPlayback::~PcmPlayback()
{
    if (m_utterance)
        m_stream->stop(m_utterance);
}

QString PcmPlayback::displayText() const
{
    return m_speech->script().displayText;
}

const SynthesisedSpeech& PcmPlayback::speech() const
{
    return m_speech->speech();
}

void PcmPlayback::setSoundListener(std::function<void(bool)> listener)
{
    m_soundListener = std::move(listener);
}

void PcmPlayback::start()
{
    // Runs once only; stop() also sets m_started, so a stopped playback never begins.
    if (m_started)
        return;
    m_started = true;
    m_startedAt = steadyNs();
    if (m_speech->isReady())
        begin();
    else
        connect(m_speech.get(), &PreparedSpeech::ready, this, &PcmPlayback::begin);
}

void PcmPlayback::begin()
{
    // stop() may come while the speech is still being synthesised; ready() must then start no
    // sound.
    if (m_begun || m_finished)
        return;
    m_begun = true;
    m_clock.start();
    const QByteArray& pcm = speech().pcm;
    if (m_stream && !pcm.isEmpty()) {
        // A result of 0 means the stream did not accept the sound, and the playback runs on the
        // silent clock.
        m_utterance = m_stream->play(pcm);
        m_reachedSound = m_utterance != 0;
        if (m_utterance) {
            // The server may have taken the samples already, before the connection below exists.
            m_taken = m_stream->hasTaken(m_utterance);
            connect(m_stream.get(), &SpeechStream::taken, this, [this](int utterance) {
                if (utterance == m_utterance) {
                    m_taken = true;
                    // Rescheduling at once lets tick() check the end now that the last sample is
                    // taken.
                    m_timer.start(0);
                }
            });
            connect(m_stream.get(), &SpeechStream::failed, this, [this](int utterance) {
                if (utterance == m_utterance) {
                    // From here on, the silent clock ends the speech at its length.
                    dropSound();
                    // never report from inside the stream's own call
                    m_timer.start(0);
                }
            });
        }
        // The listener hears only when there was sound to send to a stream.
        if (m_soundListener)
            m_soundListener(m_utterance != 0);
    }
    m_firstSampleAt = steadyNs();
    schedule();
}

void PcmPlayback::dropSound()
{
    m_stream->disconnect(this);
    m_utterance = 0;
}

qint64 PcmPlayback::durationMs() const
{
    return std::max(speech().durationMs(), minimumMs);
}

qint64 PcmPlayback::wordMs(const SpokenWord& word)
{
    return word.sample * 1000 / SynthesisedSpeech::sampleRate;
}

void PcmPlayback::tick()
{
    if (m_finished)
        return;
    const qint64 now = m_clock.elapsed();
    const qint64 duration = durationMs();
    // With sound, it ends at its length once the server took the last sample, or 2000 ms past the
    // length regardless. Silent, it ends at the length. For example, with a length of 1200 and the
    // server not done, it ends at 3200.
    const bool ended =
        m_utterance ? (m_taken && now >= duration) || now >= duration + graceMs : now >= duration;
    const QList<SpokenWord>& words = speech().words;
    while (m_nextWord < words.size()) {
        const SpokenWord& word = words[m_nextWord];
        // At the end, every word not yet reported is emitted, so none is lost.
        if (!ended && wordMs(word) > now)
            break;
        ++m_nextWord;
        Q_EMIT wordStarted(word.position, word.length);
        if (m_finished) // stopped by a listener
            return;
    }
    if (ended)
        finish();
    else
        schedule();
}

void PcmPlayback::schedule()
{
    const bool waitingForServer = m_utterance && !m_taken;
    // The timer fires at the earlier of the next word and the end. With a length of 1200, a word
    // at 300 and 100 ms elapsed, it runs 200 ms.
    qint64 due = durationMs() + (waitingForServer ? graceMs : 0);
    const QList<SpokenWord>& words = speech().words;
    if (m_nextWord < words.size())
        due = std::min(due, wordMs(words[m_nextWord]));
    // Past times fire at once, and the upper clamp keeps the value within an int.
    m_timer.start(int(std::clamp<qint64>(due - m_clock.elapsed(), 0, 24 * 3600 * 1000)));
}

void PcmPlayback::stop()
{
    if (m_finished)
        return;
    m_started = true;
    if (m_utterance) {
        m_stream->stop(m_utterance);
        dropSound();
    }
    finish();
}

void PcmPlayback::finish()
{
    // Setting this before finished() makes a later stop() or tick() return at once, including one
    // from a listener.
    m_finished = true;
    m_timer.stop();
    if (m_utterance) {
        m_stream->release(m_utterance);
        dropSound();
    }
    Q_EMIT finished();
}
