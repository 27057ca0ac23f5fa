// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The keys and values of one root key, kept in a file in the registry's own text export format
// ("Windows Registry Editor Version 5.00", UTF-8) so that users can read and edit it.
// The file is read again whenever it changed on disk and written whole and atomically after
// every change; a file that cannot be written is left as it is, silently. Lines that cannot be
// read are left out, and the first save after loading such a file keeps the original beside
// it as "<file>.bad" (or ".bad.1", ".bad.2", ... when that exists), so nothing is lost.
// Key paths use "\" between names; key and value names match without regard to letter case;
// the empty value name is the key's default value, "@" in the file.
class HiveFile
{
public:
    struct ValueName
    {
        QString keyPath;
        QString name;
        friend bool operator==(const ValueName&, const ValueName&) = default;
    };

    explicit HiveFile(QString filePath, QString rootName);

    // nothing when the key or value is missing or its type is not REG_SZ, REG_DWORD or
    // REG_BINARY
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) const;
    // creates missing keys, parents first; replaces a value of the same name in its place
    void setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    // every value that value() can read, in file order
    QList<ValueName> valueNames() const;

    const QString& filePath() const { return m_filePath; }

private:
    // a value line (with its continuation lines) or a comment line of a key
    struct Entry
    {
        bool named = false; // false for a comment
        QString name;
        QString foldedName;
        QString text; // the entry exactly as it goes back into the file
        std::optional<RegistryValue> value;
    };
    struct Key
    {
        QString name;   // between the brackets, root key included
        QString folded; // without trailing backslashes, case-folded
        QList<Entry> entries;
    };
    struct Content
    {
        QStringList preamble; // comment lines before the first key
        QList<Key> keys;
        bool damaged = false; // lines were left out
        qsizetype firstDamagedLine = 0;
        QByteArray bytes; // the file as last read or written
    };
    struct Stamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    static Content parse(const QByteArray& bytes);
    static QString render(const Content& content);
    static Stamp stampOf(const QString& path);
    static bool isRacy(const Stamp& stamp);

    void refresh() const;
    bool save();
    bool keepDamagedOriginal() const;
    QString foldedKeyName(const QString& keyPath) const;
    qsizetype ensureKey(const QString& keyPath);

    QString m_filePath;
    QString m_rootName;
    mutable bool m_loaded = false;
    mutable bool m_unreadable = false; // exists but cannot be read: never overwritten
    mutable bool m_racy = false;       // changed too recently for its stamp to tell a later change
    mutable Stamp m_stamp;
    mutable Content m_content;
};
