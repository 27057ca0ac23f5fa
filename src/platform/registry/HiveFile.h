// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/registry/HiveDocument.h"
#include "settings/Registry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The keys and values of one root key, kept in a file as a HiveDocument's text, so that users
// can read and edit it. The file is read again whenever it changed on disk and written whole
// and atomically after every change, or once for a batch of changes; a file that cannot be
// written is left as it is. The first save after loading a file with lines that cannot be read
// keeps the original beside it as "<file>.bad" (or ".bad.1", ".bad.2", ... when that exists), so
// nothing is lost, and says on standard error which line it was.
class HiveFile
{
public:
    using ValueName = HiveDocument::ValueName;

    explicit HiveFile(QString filePath, QString rootName);

    // as HiveDocument::value, read from the file as it is now
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) const;
    // as HiveDocument::setValue, then saved unless a batch is open; a value that was not saved
    // does not read back
    void setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    // Holds the values set from now on in memory until the matching endBatch(); batches nest.
    void beginBatch();
    // Ends a batch; the outermost saves the file once with every value held, laid over the
    // file as it is on disk then. Answers the system's reason when the file could not be
    // saved (the held values then no longer read back); empty when it was saved, when nothing
    // changed, and at the end of an inner batch.
    QString endBatch();
    // as HiveDocument::valueNames, read from the file as it is now
    QList<ValueName> valueNames() const;

    const QString& filePath() const { return m_filePath; }

private:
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

    static Stamp stampOf(const QString& path);
    static bool isRacy(const Stamp& stamp);

    struct HeldValue
    {
        QString keyPath;
        QString name;
        RegistryValue value;
    };

    void refresh() const;
    void forgetContent() const;
    void applyHeldValues() const;
    // the system's reason when the file was not saved; empty when it was
    QString save();
    QString keepDamagedOriginal() const;

    QString m_filePath;
    QString m_rootName;
    mutable bool m_loaded = false;
    mutable bool m_unreadable = false; // exists but cannot be read: never overwritten
    mutable QString m_readFailure;     // why it cannot be read
    mutable bool m_racy = false;       // changed too recently for its stamp to tell a later change
    mutable Stamp m_stamp;
    mutable HiveDocument m_document;
    mutable QByteArray m_bytes; // the file as last read or written
    // the first line of the file on disk that m_document left out; 0 when it read them all
    mutable qsizetype m_damagedLine = 0;
    // the values set since the outermost batch began, in order; m_document holds them too
    QList<HeldValue> m_held;
    int m_batchDepth = 0;
    // m_document differs from the file by a held value
    mutable bool m_changed = false;
};
