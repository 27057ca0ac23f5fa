// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program behind the player the DJ follows: how Open starts it and whether Close may end it.
class PlayerProgram
{
public:
    virtual ~PlayerProgram() = default;
    // The program and its arguments that start this player. Empty: the registered player
    // program (WinampPath) as it is, unless whyNot tells why this player cannot be started.
    virtual QStringList startCommand(QString* /*whyNot*/) const { return {}; }
    // why Open/Close cannot work with this player (it runs on another machine); empty when they
    // can
    virtual QString openCloseUnavailable() const { return {}; }
    // asked before Close ends a player that others may be using; empty: no question
    virtual QString closeQuestion() const { return {}; }
    // Mixtalk has started the player's program, so it may close it again without asking
    virtual void startedHere() {}
};

// The registered player program as it is, closed without a question: the program where no
// player says otherwise.
inline PlayerProgram& RegisteredPlayerProgram()
{
    static PlayerProgram registered;
    return registered;
}
