// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

// A run-time error as the user sees it: a signed 32-bit number and a description.
// Start-up reports it as "Error <number> <description>".
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(qint32 number, QString description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(std::move(description))
    {}

    qint32 number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    qint32 m_number;
    QString m_description;
};

namespace ErrorNumber {
// Components the program needs are missing (0x80040201).
inline constexpr qint32 MissingPrerequisites = qint32(0x80040201u);
// A file the program was told to open does not exist (0x80070002).
inline constexpr qint32 FileNotFound = qint32(0x80070002u);
// A file exists but its contents cannot be used.
inline constexpr qint32 BadFileFormat = 321;
} // namespace ErrorNumber
