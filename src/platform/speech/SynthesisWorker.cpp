// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SynthesisWorker.h"

#include "platform/speech/SpeechSynthesiser.h"

// The thread starts as soon as the worker is built and runs run() with the jthread's own stop
// token. Because m_thread is declared last, the mutex, condition and queue already exist when it
// starts.
SynthesisWorker::SynthesisWorker() : m_thread([this](const std::stop_token& stop) { run(stop); }) {}

SynthesisWorker::~SynthesisWorker()
{
    // Requesting the stop wakes the stop_token-aware wait in run(). The join then waits only for
    // the text being synthesised; jobs still queued are destroyed with m_jobs, and their delivery
    // is never called.
    m_thread.request_stop();
    m_thread.join();
}

void SynthesisWorker::add(SpeechScript script, VoiceSettings voice, std::weak_ptr<const void> owner,
                          Delivery deliver)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(
            {std::move(script), std::move(voice), std::move(owner), std::move(deliver)});
    }
    // Notified after the lock is released, so the woken thread can take the mutex at once.
    m_added.notify_one();
}

void SynthesisWorker::run(const std::stop_token& stop)
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // The wait returns false only on a stop with the queue empty. The extra check also
            // ends the loop when jobs remain, so a stop drops them.
            if (!m_added.wait(lock, stop, [this] { return !m_jobs.empty(); }) ||
                stop.stop_requested())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Checked before synthesising to skip the work, and again afterwards because the owner may
        // go while synthesis runs.
        if (job.owner.expired())
            continue;
        SynthesisedSpeech speech = SpeechSynthesiser::synthesise(job.script, job.voice);
        if (!job.owner.expired() && !stop.stop_requested())
            job.deliver(std::move(speech));
    }
}
