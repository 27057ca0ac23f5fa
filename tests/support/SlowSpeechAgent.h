// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"
#include "common/Clock.h"
#include "support/ForwardingCharacter.h"

#include <map>
#include <memory>
#include <optional>

// A request that completes once a clock reaches a given time; never when there is none.
class TimedRequest : public AgentRequest
{
public:
    TimedRequest(const Clock& clock, std::optional<qint64> doneAt)
        : m_clock(clock), m_doneAt(doneAt)
    {}
    int status() const override
    {
        return m_doneAt && m_clock.steadyMilliseconds() >= *m_doneAt ? 0 : 1;
    }

private:
    const Clock& m_clock;
    std::optional<qint64> m_doneAt;
};

// Wraps another agent so that speech takes time: a Speak request completes speechMs after it
// was made, or never when speechMs is empty. Every other operation goes to the wrapped agent
// unchanged (and so reaches its trace).
class SlowSpeechAgent : public AgentService
{
public:
    SlowSpeechAgent(AgentService& inner, const Clock& clock, std::optional<qint64> speechMs)
        : m_inner(inner), m_clock(clock), m_speechMs(speechMs)
    {}

    void connect() override { m_inner.connect(); }
    void load(const QString& characterId, const QString& fileName) override
    {
        m_inner.load(characterId, fileName);
        m_characters[characterId.toUpper()] =
            std::make_unique<Character>(*this, m_inner.item(characterId));
    }
    AgentCharacter& item(const QString& characterId) override
    {
        const auto found = m_characters.find(characterId.toUpper());
        if (found == m_characters.end())
            return m_inner.item(characterId); // raises the wrapped agent's error
        return *found->second;
    }
    void unload(const QString& characterId) override
    {
        m_characters.erase(characterId.toUpper());
        m_inner.unload(characterId);
    }
    void showPropertySheet() override { m_inner.showPropertySheet(); }

private:
    class Character : public ForwardingCharacter
    {
    public:
        Character(SlowSpeechAgent& agent, AgentCharacter& inner)
            : ForwardingCharacter(inner), m_agent(agent)
        {}
        AgentRequestPtr speak(const QString& text) override
        {
            m_inner.speak(text);
            const qint64 now = m_agent.m_clock.steadyMilliseconds();
            const auto length = m_agent.m_speechMs;
            return std::make_shared<TimedRequest>(
                m_agent.m_clock, length ? std::optional<qint64>(now + *length) : std::nullopt);
        }

    private:
        SlowSpeechAgent& m_agent;
    };

    AgentService& m_inner;
    const Clock& m_clock;
    std::optional<qint64> m_speechMs;
    std::map<QString, std::unique_ptr<Character>> m_characters;
};
