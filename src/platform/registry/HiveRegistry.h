// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/registry/HiveFile.h"
#include "settings/Registry.h"

// The registry kept in a folder as one hive file per root key: HKEY_CURRENT_USER.reg and
// HKEY_LOCAL_MACHINE.reg.
class HiveRegistry : public Registry
{
public:
    explicit HiveRegistry(const QString& folder);

    // MIXTALK_REGISTRY when set and not empty, else "mixtalk" in the user's configuration folder
    static QString defaultFolder();

    std::optional<RegistryValue> queryValue(RootKey root, const QString& keyPath,
                                            const QString& name) const override;
    void setValue(RootKey root, const QString& keyPath, const QString& name,
                  const RegistryValue& value) override;
    void beginBatch() override;
    // Both files are saved even when one fails; the failure names the folder.
    QString endBatch() override;

private:
    const HiveFile& hive(RootKey root) const;
    HiveFile& hive(RootKey root);

    QString m_folder;
    HiveFile m_currentUser;
    HiveFile m_localMachine;
};
