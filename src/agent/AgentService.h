// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// A request the character is working on. Status reads 0 once it has completed.
class AgentRequest
{
public:
    virtual ~AgentRequest() = default;
    virtual int status() const = 0;
};
using AgentRequestPtr = std::shared_ptr<AgentRequest>;

// The one loaded character: what it shows, says and where it stands.
class AgentCharacter
{
public:
    virtual ~AgentCharacter() = default;
    // fast: without the show or hide animation
    virtual AgentRequestPtr show(bool fast) = 0;
    virtual AgentRequestPtr hide(bool fast) = 0;
    virtual AgentRequestPtr speak(const QString& text) = 0;
    virtual AgentRequestPtr play(const QString& animation) = 0;
    // ends what it is doing and drops what it was asked to do; their requests complete
    virtual void stop() = 0;
    // the words a speak() is about to bring, so that they can be made ready meanwhile; it
    // says and shows nothing
    virtual void prepareSpeech(const QString& /*text*/) {}
    virtual qint16 left() const = 0;
    virtual qint16 top() const = 0;
    virtual void setLeft(qint16 left) = 0;
    virtual void setTop(qint16 top) = 0;
    virtual qint16 width() const = 0;
    virtual qint16 height() const = 0;
    virtual void setWidth(qint16 width) = 0;
    virtual void setHeight(qint16 height) = 0;
    virtual void setLanguageId(quint32 languageId) = 0;
    virtual QStringList animationNames() const = 0;
};

// The agent control: loads characters from files and opens the options window.
// Failures raise RuntimeError.
class AgentService
{
public:
    virtual ~AgentService() = default;
    virtual void connect() = 0;
    // fileName is looked up in the characters folder of the Windows folder
    virtual void load(const QString& characterId, const QString& fileName) = 0;
    virtual AgentCharacter& item(const QString& characterId) = 0;
    virtual void unload(const QString& characterId) = 0;
    virtual void showPropertySheet() = 0;
};
