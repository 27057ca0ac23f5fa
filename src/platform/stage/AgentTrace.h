// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

// One line per operation the character receives, appended to the file named by
// MIXTALK_AGENT_TRACE: milliseconds since start, a tab, the operation, a tab, its arguments.
// Without the variable nothing is written.
class AgentTrace
{
public:
    AgentTrace();
    explicit AgentTrace(const QString& filePath);

    void record(const QString& operation, const QString& arguments);

private:
    QFile m_file;
    QElapsedTimer m_sinceStart;
};
