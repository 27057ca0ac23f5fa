// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The player window's caption for a queue entry: "N. Artist - Title - Winamp",
// "N. Title - Winamp" without an artist, the file's base name without a title; at most
// MaxLength characters.
namespace MpdCaption {

constexpr int MaxLength = 254;

// position counts from 1
QString format(int position, const QString& artist, const QString& title, const QString& uri);

} // namespace MpdCaption
