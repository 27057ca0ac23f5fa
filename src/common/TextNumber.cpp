// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TextNumber {

namespace {

// Only these three are skipped; a carriage return or any other space ends the number like any
// other stray character.
bool isIgnored(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

} // namespace

double value(const QString& text)
{
    QString number;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    // Characters are copied into number until one cannot continue it; for example "1 2.5e3x" keeps
    // "12.5e3" and reads as 12500.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isIgnored(c))
            continue;
        // The last kept character lets a sign through only at the very start or right after the
        // exponent's e, which is always stored lower-case.
        const QChar last = number.isEmpty() ? QChar() : number.back();
        // Only ASCII digits count; any other Unicode digit ends the number.
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
        } else if ((c == u'-' || c == u'+') && (number.isEmpty() || last == u'e')) {
        } else if (c == u'.' && !seenPoint && !seenExponent) {
            // A second point, or a point after the exponent, ends the number.
            seenPoint = true;
        } else if ((c == u'e' || c == u'E') && seenDigit && !seenExponent) {
            // an exponent only counts when digits follow it
            qsizetype j = i + 1;
            // The lookahead skips ignored characters and signs to find what follows the e.
            while (j < text.size() &&
                   (isIgnored(text.at(j)) || text.at(j) == u'+' || text.at(j) == u'-'))
                ++j;
            // With no digit after it, the e and everything after are dropped, so "2e" and "2e+x"
            // both read as 2.
            if (j >= text.size() || !text.at(j).isDigit())
                break;
            seenExponent = true;
            number += u'e';
            continue;
        } else {
            break;
        }
        number += c;
    }
    // Text with no digit, such as "", "-" or "abc", reads as 0.
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double result = number.toDouble(&ok);
    if (ok)
        return result;
    // a number too large for a double: keep its sign, saturate
    return number.startsWith(u'-') ? -std::numeric_limits<double>::max()
                                   : std::numeric_limits<double>::max();
}

qint64 roundHalfEven(double number)
{
    // NaN has no whole value and becomes 0.
    if (std::isnan(number))
        return 0;
    // 9.2e18 sits just below the qint64 maximum of about 9.22e18, so anything at or beyond it is
    // clamped and the cast below cannot overflow.
    constexpr double limit = 9.2e18;
    if (number >= limit)
        return qint64(limit);
    if (number <= -limit)
        return -qint64(limit);
    return qint64(std::nearbyint(number)); // the default rounding mode is to nearest, ties even
}

qint64 whole(const QString& text)
{
    return roundHalfEven(value(text));
}

qint64 wholeIn(const QString& text, qint64 low, qint64 high)
{
    // Clamping comes after rounding: "2.5" rounds to 2, so with low 3 it gives 3 and with low 0 it
    // gives 2.
    return std::clamp(whole(text), low, high);
}

qint16 toInt16(double number)
{
    // Rounds first, then saturates to the 16-bit range: 40000.0 gives 32767 and -2.5 gives -2.
    return qint16(std::clamp<qint64>(roundHalfEven(number), std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max()));
}

} // namespace TextNumber
