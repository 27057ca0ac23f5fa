// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any bytes as triggers.txt: the load completes within the table's limits, fails
// silently, or raises a RuntimeError that leaves the table in use as it was.
#include "common/RuntimeError.h"
#include "library/TriggersLoader.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

DjFixture& fixture()
{
    static DjFixture* f = [] {
        auto* made = new DjFixture;
        LibraryFiles::useProgramFolder(*made);
        return made;
    }();
    return *f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DjFixture& f = fixture();
    f.folder.write(QStringLiteral("program/triggers.txt"),
                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const TriggerTable before = f.shared.Triggers;
    try {
        LoadTriggers(f.shared, f.services);
    } catch (const RuntimeError&) {
        const TriggerTable& after = f.shared.Triggers;
        if (after.TriggerCount != before.TriggerCount ||
            after.TriggersLoaded != before.TriggersLoaded)
            __builtin_trap(); // a failed load changed the table in use
        return 0;
    }
    const TriggerTable& table = f.shared.Triggers;
    if (table.TriggerCount < 0 || table.TriggerCount > TriggerTable::MaxTriggers)
        __builtin_trap();
    if (!table.TriggersLoaded)
        return 0;
    // limits in characters: at most twice as many UTF-16 units
    for (int i = 1; i <= table.TriggerCount; ++i) {
        const auto entry = size_t(i);
        if (table.TriggerMatch[entry].size() > 100 || table.TriggerAnimation[entry].size() > 60 ||
            table.TriggerText[entry].size() > 200)
            __builtin_trap();
    }
    if (f.panel.text(Control::TriggerCount) != QString::number(table.TriggerCount) ||
        f.desktop.waitCursor)
        __builtin_trap();
    return 0;
}
