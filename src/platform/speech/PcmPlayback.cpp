// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>
#include <functional>

// The samples as the sound server reads them; notes the first read.
class PcmPlayback::Source : public QBuffer
{
public:
    Source(const QByteArray& pcm, std::function<void()> firstRead)
        : m_firstRead(std::move(firstRead))
    {
        setData(pcm);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_firstRead) {
            m_firstRead();
            m_firstRead = nullptr;
        }
        return QBuffer::readData(data, maxSize);
    }

private:
    std::function<void()> m_firstRead;
};

PcmPlayback::PcmPlayback(SynthesisedSpeech speech) : m_speech(std::move(speech))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PcmPlayback::tick);
}

PcmPlayback::~PcmPlayback()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
}

void PcmPlayback::start(Output output)
{
    if (m_started)
        return;
    m_started = true;
    m_clock.start();
    if (output == Output::Sound && !m_speech.pcm.isEmpty())
        openSink();
    if (!m_sink)
        noteFirstSample();
    schedule();
}

void PcmPlayback::openSink()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(SynthesisedSpeech::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    m_source = std::make_unique<Source>(m_speech.pcm, [this] { noteFirstSample(); });
    m_sink = std::make_unique<QAudioSink>(device, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this,
            [this](QAudio::State state) { onSinkState(int(state)); });
    m_opening = true;
    m_sink->start(m_source.get());
    m_opening = false;
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        dropSink();
        return;
    }
    m_reachedSound = true;
}

void PcmPlayback::onSinkState(int state)
{
    // a failure while opening is read once start() has returned
    if (m_finished || !m_sink || m_opening)
        return;
    if (state == QAudio::IdleState && m_source->atEnd()) {
        m_sinkDone = true;
    } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        // the sound server went away: the rest plays on the silent clock
        dropSink();
    } else {
        return;
    }
    // never report from inside the sink's own call
    m_timer.start(0);
}

void PcmPlayback::dropSink()
{
    QAudioSink* sink = m_sink.release();
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
    noteFirstSample();
}

qint64 PcmPlayback::durationMs() const
{
    return std::max(m_speech.durationMs(), minimumMs);
}

qint64 PcmPlayback::elapsedMs() const
{
    return m_clock.elapsed();
}

qint64 PcmPlayback::wordMs(const SpokenWord& word)
{
    return word.sample * 1000 / SynthesisedSpeech::sampleRate;
}

void PcmPlayback::tick()
{
    if (m_finished)
        return;
    const qint64 now = elapsedMs();
    const qint64 duration = durationMs();
    const bool ended =
        m_sink ? (m_sinkDone && now >= duration) || now >= duration + graceMs : now >= duration;
    while (m_nextWord < m_speech.words.size()) {
        const SpokenWord& word = m_speech.words[m_nextWord];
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
    const bool waitingForSink = m_sink && !m_sinkDone;
    qint64 due = durationMs() + (waitingForSink ? graceMs : 0);
    if (m_nextWord < m_speech.words.size())
        due = std::min(due, wordMs(m_speech.words[m_nextWord]));
    m_timer.start(int(std::clamp<qint64>(due - elapsedMs(), 0, 24 * 3600 * 1000)));
}

void PcmPlayback::stop()
{
    if (m_finished)
        return;
    m_started = true;
    finish();
}

void PcmPlayback::noteFirstSample()
{
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    qint64 none = -1;
    m_firstSampleAt.compare_exchange_strong(none, now);
}

void PcmPlayback::finish()
{
    m_finished = true;
    m_timer.stop();
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    Q_EMIT finished();
}
