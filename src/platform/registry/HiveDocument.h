// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The keys and values of one root key in the registry's own text export format
// ("Windows Registry Editor Version 5.00", UTF-8; read also from REGEDIT4 and Windows-1252
// files, and from files without the header), held in memory. Parsing keeps the user's
// lines, comments and order; rendering writes them back as they were, in regedit's layout,
// with only changed and added values written anew. Lines that cannot be read are left out.
// Key paths use "\" between names and leave out the root key; key and value names match
// without regard to letter case; the empty value name is the key's default value, "@" in the
// text.
class HiveDocument
{
public:
    struct ValueName
    {
        QString keyPath;
        QString name;
        friend bool operator==(const ValueName&, const ValueName&) = default;
    };

    // an empty document
    explicit HiveDocument(QString rootName);
    // UTF-8 with or without a byte order mark (a line that is not UTF-8 is Windows-1252), or
    // UTF-16LE after its mark; any bytes at all
    static HiveDocument parse(QString rootName, const QByteArray& bytes);
    // the whole text in UTF-8
    QByteArray render() const;

    // nothing when the key or value is missing; every type but REG_DWORD and REG_BINARY comes
    // as text, with its own type number
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) const;
    // Creates missing keys, parents first; replaces a value of the same name in its place.
    // False when nothing changed: the value is there already, its type is not one value()
    // reads, or the key path holds a line break or NUL, which a key line cannot.
    bool setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    // every value that value() can read, in text order
    QList<ValueName> valueNames() const;

    // the number, from 1, of the first line parse() left out; 0 when it read every line
    qsizetype firstUnreadableLine() const { return m_firstUnreadableLine; }

private:
    // a value line (with its continuation lines) or a comment line of a key
    struct Entry
    {
        bool named = false; // false for a comment
        QString name;
        QString foldedName;
        QString text; // the entry exactly as it goes back into the text
        std::optional<RegistryValue> value;
    };
    struct Key
    {
        QString name;   // between the brackets, root key included
        QString folded; // without trailing backslashes, case-folded
        QList<Entry> entries;
    };

    QString foldedKeyName(const QString& keyPath) const;
    qsizetype ensureKey(const QString& keyPath);

    QString m_rootName;
    QStringList m_preamble; // comment lines before the first key
    QList<Key> m_keys;
    qsizetype m_firstUnreadableLine = 0;
};
