// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Text read as a number: the leading number of the text, with blanks, tabs and line feeds
// ignored anywhere, 0 when the text does not begin with a number. Whole numbers are made by
// rounding exact halves to the even neighbour. Every place that reads a number from text
// (registry values, labels, file fields) goes through here so they all agree.
namespace TextNumber {

double value(const QString& text);

// round half to even, as the program's whole numbers are made
qint64 roundHalfEven(double number);

qint64 whole(const QString& text);

// whole(), clamped into [low, high]
qint64 wholeIn(const QString& text, qint64 low, qint64 high);

qint16 toInt16(double number);

} // namespace TextNumber
