// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a character file: it is either used or refused with a RuntimeError.
#include "common/RuntimeError.h"
#include "platform/stage/CharacterManifest.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fuzz.acs"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const CharacterManifest manifest = CharacterManifest::read(path);
        if (manifest.width <= 0 || manifest.height <= 0)
            __builtin_trap(); // a character the stage cannot draw was accepted
    } catch (const RuntimeError&) {
    }
    return 0;
}
