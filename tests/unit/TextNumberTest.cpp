// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextNumber.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* text;
    double value;
    qint64 whole;
};

const Case Cases[] = {
    {"75", 75, 75},
    {"  1 5 0", 150, 150}, // blanks count nowhere
    {"\t2\n", 2, 2},
    {"abc", 0, 0}, // no leading number
    {"", 0, 0},
    {"12abc", 12, 12}, // reading stops at the first character that cannot
                       // continue
    {"-5", -5, -5},
    {"1.5", 1.5, 2}, // halves go to the even neighbour
    {"2.5", 2.5, 2},
    {"-2.5", -2.5, -2},
    {"3.5", 3.5, 4},
    {"0.4999", 0.4999, 0},
    {".5", 0.5, 0},
    {"1.2.3", 1.2, 1}, // a second point ends the number
    {"1e2", 100, 100},
    {"1e", 1, 1}, // an exponent without digits is not part of the number
    {"--5", 0, 0},
    {"+7", 7, 7},
    {"-", 0, 0},
};

TEST(TextNumber, ReadsTheLeadingNumberAndRoundsHalvesToEven)
{
    for (const Case& c : Cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(TextNumber::value(text), c.value) << c.text;
        EXPECT_EQ(TextNumber::whole(text), c.whole) << c.text;
    }
}

TEST(TextNumber, HugeNumbersSaturateInsteadOfOverflowing)
{
    const QString huge = QStringLiteral("9").repeated(400);
    EXPECT_GT(TextNumber::value(huge), 1e300);
    EXPECT_EQ(TextNumber::wholeIn(huge, 5, 100), 100);
    EXPECT_EQ(TextNumber::toInt16(1e12), 32767);
    EXPECT_EQ(TextNumber::toInt16(-1e12), -32768);
    EXPECT_EQ(TextNumber::toInt16(151.5), 152);
    EXPECT_EQ(TextNumber::toInt16(154.5), 154);
}

} // namespace
