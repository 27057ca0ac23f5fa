// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/mpris/MprisReplies.h"

#include <functional>

// One reading of a player's state: the answers it waits for, and whether any failed.
struct MprisReading
{
    // every answer is in
    std::function<void()> complete;
    int waiting = 0;
    bool failed = false;
    bool hangs = false;

    // the answer is a reply, which the caller keeps before done()
    bool ok(const QDBusMessage& reply)
    {
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        failed = true;
        hangs = hangs || MprisReplies::timedOut(reply);
        return false;
    }
    void done()
    {
        if (--waiting == 0 && complete)
            complete();
    }
};
