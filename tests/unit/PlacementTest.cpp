// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace {

struct PlacementCase
{
    const char* what;
    QRect obstacle;
    QSize size;
    QPoint wanted;
    QPoint expected;
};

TEST(Placement, AWindowStaysClearOfTheCharacterAndNearWhereItWouldBe)
{
    const QRect area(0, 0, 1280, 800);
    const int gap = Placement::Gap;
    const PlacementCase cases[] = {
        {"already clear", {100, 100, 128, 128}, {400, 300}, {700, 300}, {700, 300}},
        {"no character", {}, {400, 300}, {440, 250}, {440, 250}},
        // both centred: the window moves to the nearest side with room, here above
        {"centred over each other",
         {576, 336, 128, 128},
         {400, 300},
         {440, 250},
         {440, 336 - gap - 300}},
        {"no room above", {576, 100, 128, 128}, {400, 300}, {440, 50}, {440, 228 + gap}},
        {"character near the right edge",
         {1100, 336, 128, 128},
         {400, 300},
         {900, 250},
         {1100 - gap - 400, 250}},
        {"a wide window goes above or below",
         {560, 300, 160, 160},
         {1200, 200},
         {40, 280},
         {40, 300 - gap - 200}},
        {"kept inside the work area", {}, {400, 300}, {1100, 700}, {880, 500}},
        // too big for any side with its margin: beside it all the same, in the margin
        {"no side has room for the margin", {576, 336, 128, 128}, {560, 500}, {360, 150}, {0, 150}},
        // no place is clear: the one that covers the least
        {"larger than any room", {0, 0, 1280, 700}, {1280, 200}, {0, 300}, {0, 600}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint corner = Placement::clearOf(c.obstacle, c.size, area, c.wanted);
        EXPECT_EQ(corner, c.expected);
        EXPECT_TRUE(area.contains(QRect(corner, c.size)));
    }
}

TEST(Placement, TheWorkAreaMayStandAnywhere)
{
    const QRect area(1920, 40, 1280, 760); // a second screen, a panel along the top
    const QRect character(2496, 356, 128, 128);
    const QPoint corner = Placement::clearOf(character, {400, 300}, area, {2360, 270});
    EXPECT_TRUE(area.contains(QRect(corner, QSize(400, 300))));
    EXPECT_FALSE(QRect(corner, QSize(400, 300)).intersects(character));
}

} // namespace
