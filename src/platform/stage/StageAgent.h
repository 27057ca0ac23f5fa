// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"
#include "platform/stage/StageOptions.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <map>
#include <memory>

class AgentTrace;
class SpeechEngine;
class StageCharacter;
class StageOptionsDialog;
class WindowsFiles;

// The agent control of the desktop: characters from the character files of the windows
// tree, each in a window of its own on the stage, speaking through the speech engine. The
// options the user sets in the options window are kept in optionsFile.
class StageAgent : public QObject, public AgentService
{
    Q_OBJECT
public:
    StageAgent(const WindowsFiles& windows, AgentTrace& trace, SpeechEngine& speech,
               QString optionsFile = StageOptions::defaultFilePath(), QObject* parent = nullptr);
    ~StageAgent() override;

    void connect() override {}
    // Raises RuntimeError naming the file when it is missing or cannot be used; a character
    // already loaded under another id stays as it was.
    void load(const QString& characterId, const QString& fileName) override;
    AgentCharacter& item(const QString& characterId) override;
    void unload(const QString& characterId) override;
    void showPropertySheet() override;

    // the loaded character, for the window and balloon; nullptr when there is none
    StageCharacter* character(const QString& characterId) const;
    const StageOptions& options() const { return m_options; }
    void setOptions(const StageOptions& options);
    // the options window while it is open
    StageOptionsDialog* propertySheet() const;

Q_SIGNALS:
    // a right click on a character
    void contextMenuRequested(QPoint globalPos);

private:
    const WindowsFiles& m_windows;
    AgentTrace& m_trace;
    SpeechEngine& m_speech;
    QString m_optionsFile;
    StageOptions m_options;
    std::map<QString, std::unique_ptr<StageCharacter>> m_characters;
    QString m_lastLoaded;
    QPointer<StageOptionsDialog> m_propertySheet;
};
