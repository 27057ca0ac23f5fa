// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The two root keys the program uses.
enum class RootKey { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// Registry value types, by their registry numbers.
enum RegistryType : quint32 {
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7
};

struct RegistryValue
{
    quint32 type = REG_SZ;
    QString text;      // REG_SZ
    quint32 dword = 0; // REG_DWORD
    QByteArray binary; // REG_BINARY

    static RegistryValue fromText(QString text) { return {REG_SZ, std::move(text), 0, {}}; }
    static RegistryValue fromDword(quint32 number) { return {REG_DWORD, {}, number, {}}; }
    static RegistryValue fromBinary(QByteArray bytes) { return {REG_BINARY, {}, 0, bytes}; }
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// Where registry values live. Key paths use "\" between names, without a trailing one;
// key and value names are matched without regard to letter case.
class Registry
{
public:
    virtual ~Registry() = default;
    // nothing when the key or the value does not exist or cannot be read
    virtual std::optional<RegistryValue> queryValue(RootKey root, const QString& keyPath,
                                                    const QString& name) const = 0;
    // creates missing keys on the way; a store that cannot be written fails silently, unless
    // the write is part of a batch, whose end tells why
    virtual void setValue(RootKey root, const QString& keyPath, const QString& name,
                          const RegistryValue& value) = 0;

    // Holds back the writes that follow until the matching endBatch(), which stores them
    // together: each file of the store is rewritten once, with all of its values of the batch
    // or none, so that a reader never finds half of them. Reads in between see them. Batches
    // nest; the outermost one stores. A store that keeps every write at once and cannot fail
    // needs neither.
    virtual void beginBatch() {}
    // Why the writes of the batch could not be stored, in words for the user: where they were
    // to go and the system's reason. Empty when they were stored, and at the end of an inner
    // batch.
    virtual QString endBatch() { return {}; }
};
