// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Registry.h"

#include <ostream>

// A registry value as a failed expectation shows it: its type and its data.
inline void PrintTo(const RegistryValue& value, std::ostream* out)
{
    switch (value.type) {
    case REG_SZ:
        *out << "REG_SZ \"" << value.text.toStdString() << '"';
        break;
    case REG_DWORD:
        *out << "REG_DWORD " << value.dword;
        break;
    case REG_BINARY:
        *out << "REG_BINARY hex:" << value.binary.toHex(',').toStdString();
        break;
    default:
        *out << "type " << value.type << " \"" << value.text.toStdString() << '"';
    }
}
