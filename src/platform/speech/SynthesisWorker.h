// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechScript.h"
#include "platform/speech/SynthesisedSpeech.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A thread of its own that synthesises one text at a time, in the order they were added: the
// synthesisers are process-global and take one caller at a time anyway, and a character's
// speech must come out in the order it was asked for. Destroying the worker waits for the
// text in hand and drops the rest.
class SynthesisWorker
{
public:
    // called on the worker thread with the finished speech
    using Delivery = std::function<void(SynthesisedSpeech)>;

    SynthesisWorker();
    ~SynthesisWorker();
    SynthesisWorker(const SynthesisWorker&) = delete;
    SynthesisWorker& operator=(const SynthesisWorker&) = delete;

    // once owner is gone the text is skipped, or its speech never delivered
    void add(SpeechScript script, VoiceSettings voice, std::weak_ptr<const void> owner,
             Delivery deliver);

private:
    struct Job
    {
        SpeechScript script;
        VoiceSettings voice;
        std::weak_ptr<const void> owner;
        Delivery deliver;
    };

    void run(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_added;
    std::deque<Job> m_jobs;
    // last, so that it stops before the queue goes
    std::jthread m_thread;
};
