// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

// One stream to the sound server that utterances play through one after the other. Opening a
// stream waits for the server, and a sink that pulls its samples reads first at its 20 ms
// tick, so the stream opens once and is written to: an utterance's first samples are with
// the server when play() returns, the rest is kept a little ahead of what is heard. Between
// utterances the stream is corked, as an open sink otherwise wakes the process every 20 ms; a
// stream that could not be corked cleanly is closed and the next utterance opens a new one.
// Samples are signed 16-bit mono at SynthesisedSpeech::sampleRate.
class SpeechStream : public QObject
{
    Q_OBJECT
public:
    // how far ahead of what is heard samples are handed over
    static constexpr qint64 leadMs = 2000;

    explicit SpeechStream(QObject* parent = nullptr);
    ~SpeechStream() override;

    // connects to the desktop's sound output unless connected; false when none takes it
    bool open();
    bool isOpen() const { return m_sink != nullptr; }
    // Plays pcm after whatever is still heard. Returns the utterance's number, or 0 when no
    // sound server takes it.
    int play(const QByteArray& pcm);
    // true once every sample of the utterance is with the sound server
    bool hasTaken(int utterance) const;
    // the utterance has ended; the stream corks once the server has played it out
    void release(int utterance);
    // ends the utterance now: what the server has not played of it is dropped
    void stop(int utterance);

Q_SIGNALS:
    // every sample of the utterance is with the sound server, when play() could not hand
    // them all over at once
    void taken(int utterance);
    // the sound server went away before the utterance was released
    void failed(int utterance);

private:
    bool feed();
    void feedMore();
    void onState(QAudio::State state);
    void notPlayedOut();
    void close();

    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_input = nullptr; // the sink's, while it is open
    QByteArray m_pcm;
    qsizetype m_written = 0;
    int m_utterance = 0; // the latest
    int m_utterances = 0;
    bool m_playing = false; // m_utterance is neither released nor stopped
    QElapsedTimer m_clock;  // since m_utterance started
    QTimer m_feedTimer;
    QTimer m_corkTimer;
};
