// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

namespace {

// The registry interface reads into a buffer of this many bytes; larger data does not fit.
constexpr qsizetype ReadBufferBytes = 2048;

QString withoutTrailingBackslash(QString keyPath)
{
    while (keyPath.endsWith(u'\\'))
        keyPath.chop(1);
    return keyPath;
}

} // namespace

QString SettingsStore::ReadValue(RootKey root, const QString& keyPath,
                                 const QString& valueName) const
{
    const auto value = m_registry.queryValue(root, withoutTrailingBackslash(keyPath), valueName);
    if (!value)
        return NotFound;
    switch (value->type) {
    case REG_DWORD:
        // formatted "000", then cut to the four-byte data size less one
        return QStringLiteral("%1").arg(value->dword, 3, 10, QChar(u'0')).left(3);
    case REG_BINARY:
        if (value->binary.size() > ReadBufferBytes)
            return NotFound;
        return QString::fromLatin1(value->binary.toHex().toUpper());
    default:
        // the text and its terminating NUL must fit the buffer
        if (value->text.size() + 1 > ReadBufferBytes)
            return NotFound;
        return value->text;
    }
}

void SettingsStore::WriteValue(RootKey root, const QString& keyPath, const QString& valueName,
                               quint32 valueType, const QVariant& value)
{
    const QString key = withoutTrailingBackslash(keyPath);
    if (valueType == REG_DWORD) {
        m_registry.setValue(root, key, valueName, RegistryValue::fromDword(value.toUInt()));
        return;
    }
    m_registry.setValue(root, key, valueName, RegistryValue::fromText(value.toString()));
}
