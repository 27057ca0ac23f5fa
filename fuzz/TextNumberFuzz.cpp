// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any text as a number: never a crash, and whole numbers stay within their bounds.
#include "common/TextNumber.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qint64 clamped = TextNumber::wholeIn(text, 5, 100);
    if (clamped < 5 || clamped > 100)
        __builtin_trap();
    TextNumber::toInt16(TextNumber::value(text));
    return 0;
}
