// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/PlayerWindow.h"

#include <QList>
#include <functional>

// A player window for tests: it records every message it receives and answers with the
// status and caption the test sets, or with a handler of the test's own.
class ScriptedPlayer : public PlayerWindow
{
public:
    struct Message
    {
        quint32 message;
        quint32 wParam;
        qint32 lParam;
        friend bool operator==(const Message&, const Message&) = default;
    };

    QString className() const override { return m_className; }
    qint32 handleMessage(quint32 message, quint32 wParam, qint32 lParam) override;
    QString caption() const override { return m_caption; }

    void setClassName(const QString& name) { m_className = name; }
    void setStatus(qint32 status) { m_status = status; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // called for every message after it is recorded; its answer is the reply
    void onMessage(std::function<qint32(const Message&)> handler)
    {
        m_handler = std::move(handler);
    }

    const QList<Message>& messages() const { return m_messages; }
    // the command numbers of the WM_COMMAND messages received, in order
    QList<quint32> commands() const;
    void clear() { m_messages.clear(); }

private:
    QString m_className = QStringLiteral("Winamp v1.x");
    qint32 m_status = 0;
    QString m_caption;
    QList<Message> m_messages;
    std::function<qint32(const Message&)> m_handler;
};
