// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a hive file, then saves it and reads it again: every value that was
// readable must read back the same after the save.
#include "platform/registry/HiveFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString Root = QStringLiteral("HKEY_CURRENT_USER");
const QString MarkerKey = QStringLiteral("SOFTWARE\\Fuzz");
const QString MarkerName = QStringLiteral("Marker");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    HiveFile hive(path, Root);
    const QList<HiveFile::ValueName> names = hive.valueNames();
    QList<std::optional<RegistryValue>> values;
    for (const HiveFile::ValueName& name : names) {
        values.append(hive.value(name.keyPath, name.name));
        if (!values.last())
            __builtin_trap(); // listed but not readable
    }

    const bool markerExisted = hive.value(MarkerKey, MarkerName).has_value();
    hive.setValue(MarkerKey, MarkerName, RegistryValue::fromDword(1));

    const HiveFile saved(path, Root);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool isMarker = names[i].keyPath.toCaseFolded() == MarkerKey.toCaseFolded() &&
                              names[i].name.toCaseFolded() == MarkerName.toCaseFolded();
        if (!isMarker && saved.value(names[i].keyPath, names[i].name) != values[i])
            __builtin_trap();
    }
    if (saved.value(MarkerKey, MarkerName) != RegistryValue::fromDword(1))
        __builtin_trap();
    if (saved.valueNames().size() != names.size() + (markerExisted ? 0 : 1))
        __builtin_trap();
    return 0;
}
