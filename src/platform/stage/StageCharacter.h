// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"
#include "common/PreciseAlarm.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechStyle.h"
#include "platform/stage/CharacterManifest.h"

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class AgentTrace;
class CharacterFile;
class PreparedSpeech;
class SpeechBalloon;
class SpeechStream;
class StageRequest;
class StageWindow;
class WindowsFiles;
struct StageOptions;

// One loaded character on the stage. Show, Hide, Play and Speak queue up and run one after
// the other, each completing its request when it ends; position, size and language change
// at once. While it is visible and has nothing to do, it blinks and moves a little now and
// then. Every operation is written to the agent trace as it arrives. A Speak is synthesised
// from the moment it is queued, or from when its words were announced, while what comes
// before it plays, so that its sound is ready when its turn comes; the tags in it act from
// where they stand in the queue.
class StageCharacter : public QObject, public AgentCharacter
{
    Q_OBJECT
public:
    StageCharacter(std::shared_ptr<const CharacterFile> character, AgentTrace& trace,
                   SpeechEngine& speech, const WindowsFiles& windows, const StageOptions& options);
    ~StageCharacter() override;

    AgentRequestPtr show(bool fast) override;
    AgentRequestPtr hide(bool fast) override;
    AgentRequestPtr speak(const QString& text) override;
    AgentRequestPtr play(const QString& animation) override;
    void stop() override;
    void prepareSpeech(const QString& text) override;
    qint16 left() const override { return m_left; }
    qint16 top() const override { return m_top; }
    void setLeft(qint16 left) override;
    void setTop(qint16 top) override;
    qint16 width() const override { return m_width; }
    qint16 height() const override { return m_height; }
    void setWidth(qint16 width) override;
    void setHeight(qint16 height) override;
    void setLanguageId(quint32 languageId) override;
    QStringList animationNames() const override;

    // the character's voice in its present language, before the user's adjustments
    VoiceSettings baseVoice() const;
    // how the speech tags said so far make it sound
    const SpeechStyle& speechStyle() const { return m_speechStyle; }
    // what it says now; nullptr between its Speaks
    const SpeechPlayback* currentSpeech() const { return m_playback.get(); }
    bool isShown() const { return m_shown; }
    bool isBusy() const { return m_current != nullptr || !m_queue.empty(); }
    StageWindow& window() { return *m_window; }
    SpeechBalloon& balloon() { return *m_balloon; }
    // shows the balloon when the options allow it; applies at the next speech
    void optionsChanged();

Q_SIGNALS:
    void contextMenuRequested(QPoint globalPos);

private:
    enum class Kind { Show, Hide, Play, Speak };
    struct Action
    {
        Kind kind;
        bool fast = false;
        QString argument;
        std::shared_ptr<StageRequest> request;
        std::shared_ptr<PreparedSpeech> speech; // a Speak's
    };

    // words announced before their Speak, synthesised from where the queue stood then
    struct SpeechAhead
    {
        QString text;
        SpeechStyle style;
        std::shared_ptr<PreparedSpeech> speech;
    };

    AgentRequestPtr enqueue(Kind kind, bool fast, const QString& argument,
                            std::shared_ptr<PreparedSpeech> speech = nullptr);
    void startNext();
    void run(Action& action);
    void finishCurrent();
    void playFrames(QList<CharacterFrame> frames, std::function<void()> done);
    void nextFrame();
    void stopFrames();
    void showRest();
    // the voice it speaks in now
    VoiceSettings voice() const;
    void prepareQueuedSpeechAgain();
    void startSpeech(std::shared_ptr<PreparedSpeech> speech);
    void wordStarted(int position, int length);
    void mouthStep();
    void speechFinished();
    void applyGeometry();
    void placeBalloon();
    void scheduleIdle();
    void idleTick();
    bool canBeSeen() const;
    void traceMove();
    void traceSize();

    std::shared_ptr<const CharacterFile> m_character;
    const CharacterManifest& m_manifest;
    AgentTrace& m_trace;
    SpeechEngine& m_speech;
    const WindowsFiles& m_windows;
    const StageOptions& m_options;
    std::unique_ptr<StageWindow> m_window;
    std::unique_ptr<SpeechBalloon> m_balloon;

    qint16 m_left = 0;
    qint16 m_top = 0;
    qint16 m_width;
    qint16 m_height;
    bool m_shown = false;
    QString m_languageVoice;   // from the language file; empty: the character's own
    SpeechStyle m_speechStyle; // as the speech tags said so far left it
    SpeechStyle m_queuedStyle; // as the speech tags queued so far leave it
    SpeechAhead m_ahead;

    std::deque<Action> m_queue;
    std::unique_ptr<Action> m_current;
    bool m_starting = false;

    PreciseAlarm m_frameAlarm{[this] { nextFrame(); }};
    QList<CharacterFrame> m_frames;
    qsizetype m_frameIndex = 0;
    // frames fall due by the animation's own clock, so a late frame does not delay the next
    std::chrono::steady_clock::time_point m_framesStart;
    qint64 m_frameDueMs = 0;
    std::function<void()> m_framesDone;
    bool m_idling = false;
    QTimer m_idleTimer;

    std::shared_ptr<SpeechStream> m_stream; // every Speak plays through it
    std::shared_ptr<SpeechPlayback> m_playback;
    QTimer m_mouthTimer;
    int m_mouthSteps = 0;
    QTimer m_balloonTimer;
};
