// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QVariant>

// The one place that reads and writes registry values. A read never fails: anything absent
// or unreadable answers exactly "Not Found". A write reports nothing.
class SettingsStore
{
public:
    static inline const QString NotFound = QStringLiteral("Not Found");
    static inline const QString MixtalkKey = QStringLiteral("SOFTWARE\\Corvid Softworks\\Mixtalk");

    explicit SettingsStore(Registry& registry) : m_registry(registry) {}

    QString ReadValue(RootKey root, const QString& keyPath, const QString& valueName) const;
    void WriteValue(RootKey root, const QString& keyPath, const QString& valueName,
                    quint32 valueType, const QVariant& value);

private:
    Registry& m_registry;
};
