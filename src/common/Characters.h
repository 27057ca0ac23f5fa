// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Cuts of a text that count Unicode characters, not UTF-16 units, so that a cut never splits
// a character outside the Basic Multilingual Plane (an emoji) into half a pair.
namespace Characters {

// the first count characters of text
QString left(const QString& text, qsizetype count);
// text without its first character, and without its last one
QString withoutFirst(const QString& text);
QString withoutLast(const QString& text);

} // namespace Characters
