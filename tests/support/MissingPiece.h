// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A piece of the real world a test needs and this machine lacks (a player, espeak-ng's voices,
// a sound server, a display) skips the test on a developer's machine. Under CI=true the suite
// must run whole, so there it is a failure.
namespace MissingPiece {

inline bool isFailure()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace MissingPiece

// in a GoogleTest test, with a message saying what is missing
#define SKIP_FOR_MISSING_PIECE(why)                                                                \
    do {                                                                                           \
        if (MissingPiece::isFailure())                                                             \
            FAIL() << "missing under CI: " << (why);                                               \
        else                                                                                       \
            GTEST_SKIP() << (why);                                                                 \
    } while (false)

// in a Qt Test function, with a QString message
#define QSKIP_FOR_MISSING_PIECE(why)                                                               \
    do {                                                                                           \
        if (MissingPiece::isFailure())                                                             \
            QFAIL(qPrintable(QStringLiteral("missing under CI: ") + (why)));                       \
        else                                                                                       \
            QSKIP(qPrintable(why));                                                                \
    } while (false)
