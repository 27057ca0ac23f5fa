// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// One fuzz input carries several texts: its bytes split at NUL. Texts that are missing are
// empty; the last one keeps whatever follows, NULs included.
namespace FuzzInput {

inline QList<QByteArray> fields(const uint8_t* data, size_t size, int count)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> result;
    qsizetype start = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0) {
            result.append(bytes.mid(start));
            start = bytes.size();
        } else {
            result.append(bytes.mid(start, end - start));
            start = end + 1;
        }
    }
    result.append(bytes.mid(start));
    return result;
}

} // namespace FuzzInput
