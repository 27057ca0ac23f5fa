// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "agent/AgentService.h"

// A Show, Hide, Play or Speak the stage works on: pending in the queue, in progress, then
// complete (0). It never reads as failed, so a caller waiting for 0 always gets it.
class StageRequest : public AgentRequest
{
public:
    enum Status { Complete = 0, Pending = 2, InProgress = 4 };

    int status() const override { return m_status; }
    void setStatus(Status status) { m_status = status; }

private:
    Status m_status = Pending;
};
