// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QVariant>

// The one place that reads and writes registry values. A read never fails: anything absent
// or unreadable answers exactly "Not Found". A write reports nothing; a batch of writes tells
// whether they were stored.
class SettingsStore
{
public:
    // The writes made while a batch is open are stored together, in one rewrite of the file
    // that keeps them: when commit() is called, or when the batch ends without it. Batches
    // nest: an inner batch stores nothing of its own and commits without failure.
    class Batch
    {
    public:
        explicit Batch(SettingsStore& store) : m_registry(store.m_registry)
        {
            m_registry.beginBatch();
        }
        ~Batch()
        {
            if (m_open)
                m_registry.endBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Stores the writes; answers why they could not be stored, in words for the user, or
        // nothing when they were.
        QString commit()
        {
            if (!m_open)
                return {};
            m_open = false;
            return m_registry.endBatch();
        }

    private:
        Registry& m_registry;
        bool m_open = true;
    };

    static inline const QString NotFound = QStringLiteral("Not Found");
    static inline const QString MixtalkKey = QStringLiteral("SOFTWARE\\Corvid Softworks\\Mixtalk");

    explicit SettingsStore(Registry& registry) : m_registry(registry) {}

    QString ReadValue(RootKey root, const QString& keyPath, const QString& valueName) const;
    void WriteValue(RootKey root, const QString& keyPath, const QString& valueName,
                    quint32 valueType, const QVariant& value);

private:
    Registry& m_registry;
};
