// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Parses any bytes as a hive's text, renders what it read and parses that again, then does the
// same after adding a value: every value that was readable must read back the same, in memory.
#include "platform/registry/HiveDocument.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString Root = QStringLiteral("HKEY_CURRENT_USER");
const QString MarkerKey = QStringLiteral("SOFTWARE\\Fuzz");
const QString MarkerName = QStringLiteral("Marker");

bool isMarker(const HiveDocument::ValueName& name)
{
    return name.keyPath.toCaseFolded() == MarkerKey.toCaseFolded() &&
           name.name.toCaseFolded() == MarkerName.toCaseFolded();
}

// every value of `names` reads the same from `document` as from `original`
void requireSameValues(const HiveDocument& original, const QList<HiveDocument::ValueName>& names,
                       const HiveDocument& document)
{
    for (const HiveDocument::ValueName& name : names) {
        if (document.value(name.keyPath, name.name) != original.value(name.keyPath, name.name))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const HiveDocument document = HiveDocument::parse(Root, bytes);
    const QList<HiveDocument::ValueName> names = document.valueNames();
    for (const HiveDocument::ValueName& name : names) {
        if (!document.value(name.keyPath, name.name))
            __builtin_trap(); // listed but not readable
    }

    // a rendered text has no line left to leave out, or every save would keep another copy
    const HiveDocument reparsed = HiveDocument::parse(Root, document.render());
    if (reparsed.firstUnreadableLine() != 0 || reparsed.valueNames() != names)
        __builtin_trap();
    requireSameValues(document, names, reparsed);

    HiveDocument edited = document;
    const bool markerExisted = edited.value(MarkerKey, MarkerName).has_value();
    edited.setValue(MarkerKey, MarkerName, RegistryValue::fromDword(1));
    const HiveDocument saved = HiveDocument::parse(Root, edited.render());
    QList<HiveDocument::ValueName> besideMarker = names;
    besideMarker.removeIf(isMarker);
    requireSameValues(document, besideMarker, saved);
    if (saved.value(MarkerKey, MarkerName) != RegistryValue::fromDword(1))
        __builtin_trap();
    if (saved.valueNames().size() != names.size() + (markerExisted ? 0 : 1))
        __builtin_trap();
    return 0;
}
