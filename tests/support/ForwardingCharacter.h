// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"

// A character that passes every operation to another one; a test overrides the ones it
// watches or changes.
class ForwardingCharacter : public AgentCharacter
{
public:
    // Only a reference is kept, so the inner character must outlive this one.
    explicit ForwardingCharacter(AgentCharacter& inner) : m_inner(inner) {}

    // Each request returned is the inner character's own, so a caller waits on the same requests
    // the inner character issues.
    AgentRequestPtr show(bool fast) override { return m_inner.show(fast); }
    AgentRequestPtr hide(bool fast) override { return m_inner.hide(fast); }
    AgentRequestPtr speak(const QString& text) override { return m_inner.speak(text); }
    AgentRequestPtr play(const QString& animation) override { return m_inner.play(animation); }
    void stop() override { m_inner.stop(); }
    void prepareSpeech(const QString& text) override { m_inner.prepareSpeech(text); }
    // Position and size are read from and written to the inner character, so a subclass that
    // overrides only a setter still reads the inner character's values.
    qint16 left() const override { return m_inner.left(); }
    qint16 top() const override { return m_inner.top(); }
    void setLeft(qint16 left) override { m_inner.setLeft(left); }
    void setTop(qint16 top) override { m_inner.setTop(top); }
    qint16 width() const override { return m_inner.width(); }
    qint16 height() const override { return m_inner.height(); }
    void setWidth(qint16 width) override { m_inner.setWidth(width); }
    void setHeight(qint16 height) override { m_inner.setHeight(height); }
    void setLanguageId(quint32 languageId) override { m_inner.setLanguageId(languageId); }
    QStringList animationNames() const override { return m_inner.animationNames(); }

protected:
    // It is protected so a subclass's overrides can call the inner character directly.
    AgentCharacter& m_inner;
};
