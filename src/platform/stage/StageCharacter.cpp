// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/StageCharacter.h"

#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechScript.h"
#include "platform/stage/AgentTrace.h"
#include "platform/stage/CharacterFile.h"
#include "platform/stage/LanguageVoice.h"
#include "platform/stage/SpeechBalloon.h"
#include "platform/stage/StageOptions.h"
#include "platform/stage/StageRequest.h"
#include "platform/stage/StageWindow.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>

namespace {

// Each mouth shape is held this long. A word gives 2 to 8 steps, so 180 to 720 ms of mouth
// movement.
constexpr int MouthMilliseconds = 90;
// How long a balloon stays up after its speech has ended.
constexpr int BalloonLingerMilliseconds = 1500;

QString primaryLanguage(const QString& language)
{
    // Gives the primary language, lower-cased: "en-US" and "en_gb" both give "en".
    return language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

// An already complete request, for calls that have nothing to queue.
AgentRequestPtr completedRequest()
{
    auto request = std::make_shared<StageRequest>();
    request->setStatus(StageRequest::Complete);
    return request;
}

} // namespace

// The window and balloon exist from the start, and one speech stream is opened here and reused for
// every Speak. The size starts from the manifest's width and height.
StageCharacter::StageCharacter(std::shared_ptr<const CharacterFile> character, AgentTrace& trace,
                               SpeechEngine& speech, const WindowsFiles& windows,
                               const StageOptions& options)
    : m_character(std::move(character)), m_manifest(m_character->manifest()), m_trace(trace),
      m_speech(speech), m_windows(windows), m_options(options),
      m_window(std::make_unique<StageWindow>(m_character)),
      m_balloon(std::make_unique<SpeechBalloon>()), m_width(m_manifest.width),
      m_height(m_manifest.height), m_stream(m_speech.openStream())
{
    // The idle and balloon timers fire once per start. The mouth timer repeats until mouthStep
    // stops it.
    m_idleTimer.setSingleShot(true);
    m_balloonTimer.setSingleShot(true);
    m_mouthTimer.setInterval(MouthMilliseconds);
    QObject::connect(&m_idleTimer, &QTimer::timeout, this, &StageCharacter::idleTick);
    QObject::connect(&m_mouthTimer, &QTimer::timeout, this, &StageCharacter::mouthStep);
    QObject::connect(&m_balloonTimer, &QTimer::timeout, m_balloon.get(), &QWidget::hide);
    // A drag moves the window itself. The new position is stored back, clamped to the 16-bit range
    // of the Left and Top properties, and the balloon follows.
    QObject::connect(m_window.get(), &StageWindow::dragged, this, [this](QPoint topLeft) {
        m_left = qint16(std::clamp(topLeft.x(), -32768, 32767));
        m_top = qint16(std::clamp(topLeft.y(), -32768, 32767));
        placeBalloon();
    });
    QObject::connect(m_window.get(), &StageWindow::contextMenuRequested, this,
                     &StageCharacter::contextMenuRequested);
    // The window is sized and shows the rest pose, but it is not shown until a Show runs.
    m_window->resize(m_width, m_height);
    showRest();
}

StageCharacter::~StageCharacter()
{
    // The timers stop, and the playback is disconnected, so none of them calls back into this
    // character while it is destroyed.
    m_frameAlarm.stop();
    m_idleTimer.stop();
    m_mouthTimer.stop();
    if (m_playback)
        QObject::disconnect(m_playback.get(), nullptr, this, nullptr);
    // whoever still waits on a request is let go
    if (m_current)
        m_current->request->setStatus(StageRequest::Complete);
    for (Action& action : m_queue)
        action.request->setStatus(StageRequest::Complete);
}

AgentRequestPtr StageCharacter::show(bool fast)
{
    m_trace.record(QStringLiteral("Show"), fast ? QStringLiteral("1") : QStringLiteral("0"));
    return enqueue(Kind::Show, fast, QString());
}

AgentRequestPtr StageCharacter::hide(bool fast)
{
    m_trace.record(QStringLiteral("Hide"), fast ? QStringLiteral("1") : QStringLiteral("0"));
    return enqueue(Kind::Hide, fast, QString());
}

AgentRequestPtr StageCharacter::speak(const QString& text)
{
    m_trace.record(QStringLiteral("Speak"), text);
    // Speech prepared by prepareSpeech is used only if it was for the same text and the same
    // starting style; otherwise it is prepared now. Either way, the prepared-ahead slot is
    // emptied.
    std::shared_ptr<PreparedSpeech> speech = std::move(m_ahead.speech);
    if (!speech || m_ahead.text != text || m_ahead.style != m_queuedStyle)
        speech = m_speech.prepare(SpeechScript::parse(text, m_queuedStyle), voice());
    m_ahead = {};
    // The style carries from one Speak to the next: the next queued text starts in the style this
    // one ends with.
    m_queuedStyle = speech->script().endStyle;
    return enqueue(Kind::Speak, false, text, std::move(speech));
}

void StageCharacter::stop()
{
    m_trace.record(QStringLiteral("Stop"), QString());
    for (Action& action : m_queue)
        action.request->setStatus(StageRequest::Complete);
    m_queue.clear();
    // With the queue dropped, the next text starts from the style of the speech last started.
    m_queuedStyle = m_speechStyle;
    if (!m_current)
        return;
    stopFrames();
    // The playback is disconnected before it is stopped, so its finished signal cannot run
    // speechFinished and complete the request a second time.
    if (m_playback) {
        std::shared_ptr<SpeechPlayback> cut = std::move(m_playback);
        QObject::disconnect(cut.get(), nullptr, this, nullptr);
        cut->stop();
        // released once whatever it is doing has returned
        QTimer::singleShot(0, this, [cut] {});
        m_mouthTimer.stop();
        m_mouthSteps = 0;
        m_balloon->hide();
    }
    showRest();
    // This completes the current request and calls startNext, which finds the queue empty and only
    // schedules idling.
    finishCurrent();
}

void StageCharacter::prepareSpeech(const QString& text)
{
    // It is prepared with the style the queue will have reached, so a speak() of the same text
    // right after can use it.
    m_ahead = {text, m_queuedStyle,
               m_speech.prepare(SpeechScript::parse(text, m_queuedStyle), voice())};
}

AgentRequestPtr StageCharacter::play(const QString& animation)
{
    m_trace.record(QStringLiteral("Play"), animation);
    // An unknown name gives a warning and a request that is already complete, so nothing waits on
    // it.
    if (!m_manifest.animation(animation)) {
        qWarning("mixtalk: the character %s has no animation \"%s\"", qPrintable(m_manifest.name),
                 qPrintable(animation));
        return completedRequest();
    }
    return enqueue(Kind::Play, false, animation);
}

void StageCharacter::setLeft(qint16 left)
{
    m_left = left;
    traceMove();
    // The setters trace the new value and apply it at once; the window moves only while width and
    // height are positive.
    applyGeometry();
}

void StageCharacter::setTop(qint16 top)
{
    m_top = top;
    traceMove();
    applyGeometry();
}

void StageCharacter::setWidth(qint16 width)
{
    m_width = width;
    traceSize();
    applyGeometry();
}

void StageCharacter::setHeight(qint16 height)
{
    m_height = height;
    traceSize();
    applyGeometry();
}

void StageCharacter::setLanguageId(quint32 languageId)
{
    m_trace.record(QStringLiteral("LanguageID"), QString::number(languageId));
    // An empty result, for a language without a file or voice line, leaves the manifest's own
    // language in baseVoice.
    m_languageVoice = LanguageVoice::voiceFor(m_windows, languageId);
    prepareQueuedSpeechAgain();
}

QStringList StageCharacter::animationNames() const
{
    return m_manifest.animationNames();
}

VoiceSettings StageCharacter::baseVoice() const
{
    // For example, a manifest voice of "en-us" keeps "en-us" under a language voice of "en-gb",
    // but becomes "de" under "de".
    VoiceSettings voice = m_manifest.voiceSettings();
    // a character keeps its own accent in its own language
    if (!m_languageVoice.isEmpty() &&
        primaryLanguage(m_languageVoice) != primaryLanguage(m_manifest.voice))
        voice.language = m_languageVoice;
    return voice;
}

VoiceSettings StageCharacter::voice() const
{
    // The user's options are laid over the character's voice. Every prepared speech is checked
    // against this voice.
    return m_options.apply(baseVoice());
}

void StageCharacter::optionsChanged()
{
    // Turning the balloon option off hides the balloon at once. Turning it on takes effect from
    // the next Speak.
    if (!m_options.balloon)
        m_balloon->hide();
    prepareQueuedSpeechAgain();
}

void StageCharacter::prepareQueuedSpeechAgain()
{
    const VoiceSettings now = voice();
    // Speech prepared in another voice is prepared again from its script; speech already in this
    // voice is kept.
    const auto prepareAgain = [this, &now](std::shared_ptr<PreparedSpeech>& speech) {
        if (speech && speech->voice() != now)
            speech = m_speech.prepare(speech->script(), now);
    };
    // in the order they will be said
    for (Action& action : m_queue)
        prepareAgain(action.speech);
    prepareAgain(m_ahead.speech);
}

AgentRequestPtr StageCharacter::enqueue(Kind kind, bool fast, const QString& argument,
                                        std::shared_ptr<PreparedSpeech> speech)
{
    auto request = std::make_shared<StageRequest>();
    m_queue.push_back({kind, fast, argument, request, std::move(speech)});
    // Queuing cuts an idle animation short and returns to rest, so the request does not wait for
    // the idling to finish.
    if (m_idling) {
        stopFrames();
        m_idling = false;
        showRest();
    }
    m_idleTimer.stop();
    // startNext may run the action, and even finish it, before the request is returned.
    startNext();
    return request;
}

void StageCharacter::startNext()
{
    // actions that end at once finish inside run(); the loop, not recursion, goes on
    if (m_starting)
        return;
    m_starting = true;
    // The loop runs until an action stays current, such as an animation or speech in progress, or
    // until the queue is empty.
    while (!m_current && !m_queue.empty()) {
        m_current = std::make_unique<Action>(std::move(m_queue.front()));
        m_queue.pop_front();
        m_current->request->setStatus(StageRequest::InProgress);
        run(*m_current);
    }
    m_starting = false;
    // Idling is scheduled only after the queue has settled.
    scheduleIdle();
}

void StageCharacter::run(Action& action)
{
    const auto backToRest = [this] {
        showRest();
        finishCurrent();
    };
    switch (action.kind) {
    case Kind::Show: {
        // When already shown, or when fast, the rest pose appears at once and the request
        // completes without animation.
        if (m_shown || action.fast) {
            m_shown = true;
            showRest();
            applyGeometry();
            finishCurrent();
            return;
        }
        const CharacterAnimation* animation = m_manifest.animation(m_manifest.show);
        // m_shown is set before applyGeometry, so the window is visible while the show animation
        // plays.
        m_shown = true;
        playFrames(animation->frames + animation->returnFrames, backToRest);
        applyGeometry();
        return;
    }
    case Kind::Hide: {
        if (!m_shown || action.fast) {
            m_shown = false;
            applyGeometry();
            finishCurrent();
            return;
        }
        const CharacterAnimation* animation = m_manifest.animation(m_manifest.hide);
        // The balloon goes away when hiding starts; the window is hidden only after the animation,
        // in the callback.
        m_balloon->hide();
        playFrames(animation->frames + animation->returnFrames, [this] {
            m_shown = false;
            applyGeometry();
            showRest();
            finishCurrent();
        });
        return;
    }
    case Kind::Play: {
        const CharacterAnimation* animation = m_manifest.animation(action.argument);
        // The frames and then the return frames play as one list; backToRest completes the request
        // at the end.
        playFrames(animation->frames + animation->returnFrames, backToRest);
        return;
    }
    case Kind::Speak:
        startSpeech(std::move(action.speech));
        return;
    }
}

void StageCharacter::finishCurrent()
{
    // Does nothing when no action is current.
    if (!m_current)
        return;
    m_current->request->setStatus(StageRequest::Complete);
    m_current.reset();
    startNext();
}

void StageCharacter::playFrames(QList<CharacterFrame> frames, std::function<void()> done)
{
    // This replaces any frames still playing; the old callback is dropped without being called.
    m_frames = std::move(frames);
    m_frameIndex = 0;
    m_framesDone = std::move(done);
    m_framesStart = std::chrono::steady_clock::now();
    // Due times add up from m_framesStart: frames of 100, 100 and 200 ms are due 100, 200 and 400
    // ms after it.
    m_frameDueMs = 0;
    nextFrame();
}

void StageCharacter::nextFrame()
{
    if (m_frameIndex >= m_frames.size()) {
        // The callback is moved out and cleared before it runs, because it may start new frames
        // with a new callback of their own.
        auto done = std::move(m_framesDone);
        m_framesDone = nullptr;
        if (done)
            done();
        return;
    }
    // Each frame is shown as it begins; its length sets when the next one is due.
    const CharacterFrame& frame = m_frames[m_frameIndex++];
    m_window->showFrame(frame.elements);
    m_frameDueMs += frame.milliseconds;
    m_frameAlarm.start(m_framesStart + std::chrono::milliseconds(m_frameDueMs));
}

void StageCharacter::stopFrames()
{
    // Cancels without calling the done callback; callers complete or drop the request themselves.
    m_frameAlarm.stop();
    m_frames.clear();
    m_frameIndex = 0;
    m_framesDone = nullptr;
}

void StageCharacter::showRest()
{
    // The rest pose is the first frame of the rest animation.
    m_window->showFrame(m_manifest.animation(m_manifest.rest)->frames.first().elements);
}

void StageCharacter::startSpeech(std::shared_ptr<PreparedSpeech> speech)
{
    m_balloonTimer.stop();
    // The style is recorded before any new preparation; stop() resets the queued style to it.
    m_speechStyle = speech->script().endStyle;
    // The voice may have changed since the text was queued, so the speech is prepared again when
    // the voices differ.
    if (speech->voice() != voice())
        speech = m_speech.prepare(speech->script(), voice());
    std::shared_ptr<SpeechPlayback> playback = m_speech.speak(std::move(speech), m_stream);
    m_playback = playback;
    QObject::connect(playback.get(), &SpeechPlayback::wordStarted, this,
                     &StageCharacter::wordStarted);
    QObject::connect(playback.get(), &SpeechPlayback::finished, this,
                     &StageCharacter::speechFinished);
    const QString shown = playback->displayText();
    // The balloon shows only when the option is on, the character can be seen and the text is not
    // blank. Otherwise a balloon still lingering from earlier speech is hidden.
    if (m_options.balloon && canBeSeen() && !shown.trimmed().isEmpty()) {
        m_balloon->setText(shown);
        placeBalloon();
        m_balloon->show();
        StageWindow::bringToFront(*m_balloon);
    } else {
        m_balloon->hide();
    }
    // Speech already over before the signals were connected is finished through the event loop,
    // after this run has returned.
    if (playback->isFinished())
        QMetaObject::invokeMethod(this, &StageCharacter::speechFinished, Qt::QueuedConnection);
}

void StageCharacter::wordStarted(int position, int length)
{
    // The balloon reveals the text through the end of the word now spoken.
    m_balloon->reveal(qsizetype(position) + length);
    // Longer words move the mouth more: a 5-letter word gives 5 steps, a 1-letter word 2, and a
    // 12-letter word 8.
    m_mouthSteps = std::clamp(length, 2, 8);
    mouthStep();
    m_mouthTimer.start();
}

void StageCharacter::mouthStep()
{
    const QList<CharacterFrame>& shapes = m_manifest.speaking;
    if (m_mouthSteps <= 0) {
        m_mouthTimer.stop();
        m_window->showFrame(shapes.first().elements);
        return;
    }
    // wide open and half open by turns, as syllables go
    const qsizetype shape = m_mouthSteps % 2 ? shapes.size() - 1 : (shapes.size() + 1) / 2 - 1;
    m_window->showFrame(shapes[std::max<qsizetype>(shape, 1)].elements);
    --m_mouthSteps;
}

void StageCharacter::speechFinished()
{
    // Ignored once stop has already taken the playback.
    if (!m_playback)
        return;
    std::shared_ptr<SpeechPlayback> finished = std::move(m_playback);
    m_playback.reset();
    QObject::disconnect(finished.get(), nullptr, this, nullptr);
    // released once its own signal has returned
    QTimer::singleShot(0, this, [finished] {});
    m_mouthTimer.stop();
    m_mouthSteps = 0;
    showRest();
    // The whole text is shown before the balloon lingers.
    m_balloon->reveal(std::numeric_limits<qsizetype>::max());
    if (m_balloon->isVisible())
        m_balloonTimer.start(BalloonLingerMilliseconds);
    finishCurrent();
}

bool StageCharacter::canBeSeen() const
{
    // A hidden character, or one sized to zero or less, cannot be seen; its window and balloon are
    // hidden then.
    return m_shown && m_width > 0 && m_height > 0;
}

void StageCharacter::applyGeometry()
{
    // Zero or negative sizes keep the window's last geometry.
    if (m_width > 0 && m_height > 0) {
        m_window->move(m_left, m_top);
        m_window->resize(m_width, m_height);
    }
    if (canBeSeen()) {
        // The window is brought to the front only when it first appears, not on every move.
        if (!m_window->isVisible()) {
            m_window->show();
            StageWindow::bringToFront(*m_window);
        }
        placeBalloon();
    } else {
        m_window->hide();
        m_balloon->hide();
    }
    scheduleIdle();
}

void StageCharacter::placeBalloon()
{
    // The balloon is placed only while it shows or speech is playing; startSpeech places it after
    // the playback is set.
    if (!m_balloon->isVisible() && !m_playback)
        return;
    const QRect character(m_left, m_top, m_width, m_height);
    // The screen under the character's center, or else the primary screen, gives the area the
    // balloon must stay within.
    const QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_balloon->placeBeside(character, area);
}

void StageCharacter::scheduleIdle()
{
    // No idling while hidden, busy, already idling or without idle animations; only hiding stops a
    // pending idle timer.
    if (!canBeSeen() || isBusy() || m_idling || m_manifest.idle.isEmpty()) {
        if (!canBeSeen())
            m_idleTimer.stop();
        return;
    }
    if (!m_idleTimer.isActive())
        m_idleTimer.start(4000 + int(QRandomGenerator::global()->bounded(5000)));
}

void StageCharacter::idleTick()
{
    // Checked again when the timer fires, because the state may have changed while it waited.
    if (!canBeSeen() || isBusy())
        return;
    const QStringList& names = m_manifest.idle;
    const CharacterAnimation* animation =
        m_manifest.animation(names[int(QRandomGenerator::global()->bounded(names.size()))]);
    // Idling is not a queued action and has no request; enqueue cuts it short.
    m_idling = true;
    playFrames(animation->frames + animation->returnFrames, [this] {
        m_idling = false;
        showRest();
        scheduleIdle();
    });
}

void StageCharacter::traceMove()
{
    // Traced as the two numbers separated by a space, for example "10 20".
    m_trace.record(QStringLiteral("Move"), QStringLiteral("%1 %2").arg(m_left).arg(m_top));
}

void StageCharacter::traceSize()
{
    m_trace.record(QStringLiteral("Size"), QStringLiteral("%1 %2").arg(m_width).arg(m_height));
}
