// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of text that Windows programs wrote, which the files users
// bring along (comments, triggers, registry exports) may still be in.
namespace Windows1252 {

// every byte is a character
QString decode(QByteArrayView bytes);
// UTF-8 when the bytes are valid UTF-8 (a leading byte order mark dropped), else Windows-1252
QString decodeUnlessUtf8(QByteArrayView bytes);

} // namespace Windows1252
