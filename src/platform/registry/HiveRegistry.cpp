// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveRegistry.h"

#include "common/SettingsFolder.h"

#include <QDir>

namespace {

// Each root name serves both as the base name of its hive file and as the root key written into
// that file's text.
const QString CurrentUser = QStringLiteral("HKEY_CURRENT_USER");
const QString LocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");

// QDir::filePath joins the folder and the file name with a separator; for example, the folder
// "cfg" and HKEY_CURRENT_USER give "cfg/HKEY_CURRENT_USER.reg".
QString hivePath(const QString& folder, const QString& rootName)
{
    return QDir(folder).filePath(rootName + QStringLiteral(".reg"));
}

} // namespace

// The folder is kept here only to name it in the message endBatch returns on failure.
HiveRegistry::HiveRegistry(const QString& folder)
    : m_folder(folder), m_currentUser(hivePath(folder, CurrentUser), CurrentUser),
      m_localMachine(hivePath(folder, LocalMachine), LocalMachine)
{}

QString HiveRegistry::defaultFolder()
{
    return SettingsFolder();
}

std::optional<RegistryValue> HiveRegistry::queryValue(RootKey root, const QString& keyPath,
                                                      const QString& name) const
{
    return hive(root).value(keyPath, name);
}

void HiveRegistry::setValue(RootKey root, const QString& keyPath, const QString& name,
                            const RegistryValue& value)
{
    hive(root).setValue(keyPath, name, value);
}

// Both hives open a batch together, so their depths stay equal and each endBatch closes one level
// in each.
void HiveRegistry::beginBatch()
{
    m_currentUser.beginBatch();
    m_localMachine.beginBatch();
}

QString HiveRegistry::endBatch()
{
    // Both endBatch calls run before a failure is chosen, so the second file is still saved when
    // the first fails; when both fail, only the current-user reason is given.
    const QString currentUser = m_currentUser.endBatch();
    const QString localMachine = m_localMachine.endBatch();
    const QString failure = currentUser.isEmpty() ? localMachine : currentUser;
    if (failure.isEmpty())
        return {};
    return QStringLiteral("Mixtalk cannot write its settings in %1: %2")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(m_folder)), failure);
}

const HiveFile& HiveRegistry::hive(RootKey root) const
{
    // Any root other than HKEY_LOCAL_MACHINE reads and writes the current-user file.
    return root == RootKey::HKEY_LOCAL_MACHINE ? m_localMachine : m_currentUser;
}

HiveFile& HiveRegistry::hive(RootKey root)
{
    return root == RootKey::HKEY_LOCAL_MACHINE ? m_localMachine : m_currentUser;
}
