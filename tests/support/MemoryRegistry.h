// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QMap>

// Registry values held in memory, with names matched without regard to letter case. Like the
// hive files, it holds a batch's writes back until the batch ends, and it can be told to
// refuse every store from then on, as a folder that cannot be written does: the values of a
// refused store do not read back.
class MemoryRegistry : public Registry
{
public:
    std::optional<RegistryValue> queryValue(RootKey root, const QString& keyPath,
                                            const QString& name) const override
    {
        const QString valueId = id(root, keyPath, name);
        if (const auto held = m_held.find(valueId); held != m_held.end())
            return held.value();
        const auto found = m_values.find(valueId);
        if (found == m_values.end())
            return std::nullopt;
        return found.value();
    }

    void setValue(RootKey root, const QString& keyPath, const QString& name,
                  const RegistryValue& value) override
    {
        ++m_writes;
        m_held.insert(id(root, keyPath, name), value);
        if (m_batchDepth == 0)
            store();
    }

    void beginBatch() override { ++m_batchDepth; }

    QString endBatch() override
    {
        if (m_batchDepth == 0 || --m_batchDepth > 0)
            return {};
        return store();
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

    // every setValue call
    int writes() const { return m_writes; }
    // the stores that kept at least one value: one per write outside a batch, one per batch
    int stores() const { return m_stores; }
    // from now on every store fails with this reason
    void refuseStores(QString reason) { m_refusal = std::move(reason); }

private:
    static QString id(RootKey root, const QString& keyPath, const QString& name)
    {
        return QString::number(int(root)) + u'|' + keyPath.toCaseFolded() + u'|' +
               name.toCaseFolded();
    }

    QString store()
    {
        const QMap<QString, RegistryValue> held = std::exchange(m_held, {});
        if (held.isEmpty())
            return {};
        if (!m_refusal.isEmpty())
            return m_refusal;
        m_values.insert(held);
        ++m_stores;
        return {};
    }

    QMap<QString, RegistryValue> m_values;
    QMap<QString, RegistryValue> m_held;
    int m_batchDepth = 0;
    int m_writes = 0;
    int m_stores = 0;
    QString m_refusal;
};
