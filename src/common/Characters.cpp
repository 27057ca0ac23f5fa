// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Characters.h"

namespace Characters {

namespace {

// the length in UTF-16 units of the character starting at index
qsizetype lengthAt(const QString& text, qsizetype index)
{
    // A high surrogate counts as a pair only when a low surrogate follows it. A lone surrogate, or
    // a high one at the end, counts as one unit, so malformed text still advances.
    return text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                   text.at(index + 1).isLowSurrogate()
               ? 2
               : 1;
}

} // namespace

QString left(const QString& text, qsizetype count)
{
    qsizetype index = 0;
    // Stops after count characters or at the end of the text, and a count of zero or less gives an
    // empty text. For example, with "a😀b" and count 2, index goes 0, 1, 3, giving "a😀".
    for (qsizetype taken = 0; taken < count && index < text.size(); ++taken)
        index += lengthAt(text, index);
    return text.left(index);
}

QString withoutFirst(const QString& text)
{
    return text.isEmpty() ? text : text.mid(lengthAt(text, 0));
}

QString withoutLast(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype last = text.size() - 1;
    // A trailing low surrogate goes together with the high one before it. A lone low surrogate
    // goes by itself.
    const bool pair =
        last > 0 && text.at(last).isLowSurrogate() && text.at(last - 1).isHighSurrogate();
    return text.left(last - (pair ? 1 : 0));
}

} // namespace Characters
