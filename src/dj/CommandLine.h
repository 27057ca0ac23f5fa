// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// mixtalk [--player URI] [--help] [--version] [VIP name]: words that begin with "--" are
// options, the rest, joined and trimmed, is the VIP name.
struct CommandLine
{
    bool help = false;
    bool version = false;
    QString player;
    QString vipName;
    // what was wrong with the options; empty when they were fine
    QString error;

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
