// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"
#include "platform/stage/AgentTrace.h"

#include <map>
#include <memory>

class WindowsFiles;

// A character without a window or a voice, read from its file as the stage reads it: it
// accepts every operation, completes every request at once, keeps the position, size and
// language it is given and traces it all.
class HeadlessAgent : public AgentService
{
public:
    HeadlessAgent(const WindowsFiles& windows, AgentTrace& trace);
    ~HeadlessAgent() override;

    void connect() override {}
    void load(const QString& characterId, const QString& fileName) override;
    AgentCharacter& item(const QString& characterId) override;
    void unload(const QString& characterId) override;
    void showPropertySheet() override {}

private:
    class Character;

    const WindowsFiles& m_windows;
    AgentTrace& m_trace;
    std::map<QString, std::unique_ptr<Character>> m_characters;
};
