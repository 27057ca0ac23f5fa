// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Text files the user writes with an editor, as the loaders read them: UTF-8, or Windows-1252
// (the code page of files written on Windows) when the bytes are not valid UTF-8; lines end
// in CR LF or LF.
namespace TextFile {

// The host path of the file called name in folder: the name as written when it exists, else
// the first (alphabetical) file whose name differs only in letter case; empty when none does.
QString find(const QString& folder, const QString& name);

// The first maxLines lines of the file, without their line ends; a line end after the last
// line does not start another one. Only the lines read decide the encoding. Raises
// RuntimeError naming the file when it cannot be opened.
QStringList readLines(const QString& path, int maxLines);

// text without leading and trailing space characters (tabs and other blanks stay)
QString trimSpaces(const QString& text);

} // namespace TextFile
