// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechStream.h"

#include "platform/speech/SynthesisedSpeech.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>

namespace {

// The server's buffer: a server starts a stream only once it holds this much, so shorter
// utterances are padded with silence to it.
constexpr qint64 BufferMs = 100;
// Silence after each utterance. Qt's sink has the server drain a stream that runs dry, and a
// stream corked while a drain is pending plays nothing more: the stream is corked once the
// drain that follows the utterance is done, and this silence makes it follow the utterance's
// end by the listener's clock.
constexpr qint64 TrailerMs = 50;
constexpr int FeedMs = 500;
// how long after its end an utterance may take to be played out
constexpr int LongestPlayOutMs = 2000;

qint64 bytesFor(qint64 ms)
{
    return ms * SynthesisedSpeech::sampleRate / 1000 * 2;
}

} // namespace

SpeechStream::SpeechStream(QObject* parent) : QObject(parent)
{
    m_feedTimer.setSingleShot(true);
    m_corkTimer.setSingleShot(true);
    connect(&m_feedTimer, &QTimer::timeout, this, &SpeechStream::feedMore);
    connect(&m_corkTimer, &QTimer::timeout, this, &SpeechStream::notPlayedOut);
}

SpeechStream::~SpeechStream()
{
    close();
}

bool SpeechStream::open()
{
    if (m_sink)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(SynthesisedSpeech::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    auto sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(bytesFor(BufferMs));
    QIODevice* input = sink->start();
    if (!input || sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        sink->stop();
        sink.release()->deleteLater();
        return false;
    }
    sink->suspend();
    connect(sink.get(), &QAudioSink::stateChanged, this, &SpeechStream::onState);
    m_sink = std::move(sink);
    m_input = input;
    m_device = device;
    return true;
}

int SpeechStream::play(const QByteArray& pcm)
{
    // The desktop has moved its sound elsewhere, or the stream has run dry uncorked: the
    // server then counts the time it went without samples and drops as much of the next
    // ones. A new stream starts clean.
    if (m_sink &&
        (m_sink->state() == QAudio::IdleState || QMediaDevices::defaultAudioOutput() != m_device))
        close();
    if (!open())
        return 0;
    m_corkTimer.stop();
    m_pcm = pcm;
    m_pcm.append(QByteArray(
        std::max(bytesFor(TrailerMs), qint64(m_sink->bufferSize()) - m_pcm.size()), '\0'));
    m_written = 0;
    m_utterance = ++m_utterances;
    m_playing = true;
    if (m_sink->state() == QAudio::SuspendedState)
        m_sink->resume();
    m_clock.start();
    if (!feed())
        m_feedTimer.start(FeedMs);
    return m_utterance;
}

bool SpeechStream::hasTaken(int utterance) const
{
    return utterance != m_utterance || m_written == m_pcm.size();
}

bool SpeechStream::feed()
{
    const qint64 due = std::min<qint64>(m_pcm.size(), bytesFor(m_clock.elapsed() + leadMs));
    while (m_written < due) {
        const qint64 written = m_input->write(m_pcm.constData() + m_written, due - m_written);
        if (written <= 0)
            break;
        m_written += written;
    }
    return m_written == m_pcm.size();
}

void SpeechStream::feedMore()
{
    if (!m_sink || !m_playing)
        return;
    if (feed())
        Q_EMIT taken(m_utterance);
    else
        m_feedTimer.start(FeedMs);
}

void SpeechStream::release(int utterance)
{
    if (utterance != m_utterance || !m_playing || !m_sink)
        return;
    m_playing = false;
    m_feedTimer.stop();
    // corked when the sink goes idle
    m_corkTimer.start(LongestPlayOutMs);
}

void SpeechStream::stop(int utterance)
{
    if (utterance != m_utterance || !m_playing)
        return;
    m_playing = false;
    // a stream cannot be emptied without playing it: a new one starts clean
    close();
}

void SpeechStream::notPlayedOut()
{
    // the server never said it was done, or said so before the end: a new stream starts clean
    if (!m_playing)
        close();
}

void SpeechStream::onState(QAudio::State state)
{
    if (!m_sink)
        return;
    if (state == QAudio::IdleState && !m_playing) {
        m_corkTimer.stop();
        m_sink->suspend();
        return;
    }
    if (state != QAudio::StoppedState || m_sink->error() == QAudio::NoError)
        return;
    // the sound server went away
    const int lost = m_playing ? m_utterance : 0;
    m_playing = false;
    close();
    if (lost)
        Q_EMIT failed(lost);
}

void SpeechStream::close()
{
    m_feedTimer.stop();
    m_corkTimer.stop();
    m_input = nullptr;
    if (!m_sink)
        return;
    QAudioSink* sink = m_sink.release();
    sink->disconnect(this);
    sink->stop();
    // its destructor runs the event loop: never from inside a caller's call
    sink->deleteLater();
}
