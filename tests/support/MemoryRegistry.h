// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QMap>

// Registry values held in memory, with names matched without regard to letter case.
class MemoryRegistry : public Registry
{
public:
    std::optional<RegistryValue> queryValue(RootKey root, const QString& keyPath,
                                            const QString& name) const override
    {
        const auto found = m_values.find(id(root, keyPath, name));
        if (found == m_values.end())
            return std::nullopt;
        return found.value();
    }

    void setValue(RootKey root, const QString& keyPath, const QString& name,
                  const RegistryValue& value) override
    {
        ++m_writes;
        m_values.insert(id(root, keyPath, name), value);
    }

    // the values of one key, by their folded names
    QMap<QString, RegistryValue> key(RootKey root, const QString& keyPath) const
    {
        QMap<QString, RegistryValue> result;
        const QString prefix = id(root, keyPath, {});
        for (auto it = m_values.begin(); it != m_values.end(); ++it) {
            if (it.key().startsWith(prefix))
                result.insert(it.key().mid(prefix.size()), it.value());
        }
        return result;
    }

    int writes() const { return m_writes; }

private:
    static QString id(RootKey root, const QString& keyPath, const QString& name)
    {
        return QString::number(int(root)) + u'|' + keyPath.toCaseFolded() + u'|' +
               name.toCaseFolded();
    }

    QMap<QString, RegistryValue> m_values;
    int m_writes = 0;
};
