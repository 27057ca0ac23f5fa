// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Text files the user writes with an editor, as the loaders read them: UTF-8, or Windows-1252
// (the code page of files written on Windows) when the bytes are not valid UTF-8; lines end
// in CR LF or LF. Limits in characters count Unicode characters, so a cut never splits one.
namespace TextFile {

// The host path of the file called name in folder: the name as written when it exists, else
// the first (alphabetical) file whose name differs only in letter case; empty when none does.
QString find(const QString& folder, const QString& name);

// The first maxLines lines of the file, without their line ends; a line end after the last
// line does not start another one. Only the lines read decide the encoding. Raises
// RuntimeError naming the file when it cannot be opened.
QStringList readLines(const QString& path, int maxLines);

// UTF-8 when valid (a leading byte order mark dropped), else Windows-1252.
QString decode(QByteArrayView bytes);

// The first count characters of text.
QString leftCharacters(const QString& text, qsizetype count);
// text without its first character, and without its last one
QString withoutFirstCharacter(const QString& text);
QString withoutLastCharacter(const QString& text);

// text without leading and trailing space characters (tabs and other blanks stay)
QString trimSpaces(const QString& text);

} // namespace TextFile
