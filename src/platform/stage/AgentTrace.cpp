// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/AgentTrace.h"

AgentTrace::AgentTrace() : AgentTrace(qEnvironmentVariable("MIXTALK_AGENT_TRACE")) {}

AgentTrace::AgentTrace(const QString& filePath)
{
    m_sinceStart.start();
    if (filePath.isEmpty())
        return;
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qWarning("mixtalk: cannot write the agent trace %s: %s", qPrintable(filePath),
                 qPrintable(m_file.errorString()));
}

void AgentTrace::record(const QString& operation, const QString& arguments)
{
    if (!m_file.isOpen())
        return;
    // one write per line, flushed at once, so a reader never sees half a line
    QString line = QString::number(m_sinceStart.elapsed()) + u'\t' + operation + u'\t' + arguments;
    line.replace(u'\n', u' ');
    m_file.write((line + u'\n').toUtf8());
    m_file.flush();
}
