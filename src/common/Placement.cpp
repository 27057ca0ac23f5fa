// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Placement.h"

#include <QList>

#include <algorithm>
#include <tuple>

namespace Placement {
namespace {

// the corner moved so the window lies inside the area, its top-left first when it is larger
QPoint inside(QPoint corner, QSize size, const QRect& area)
{
    // The min keeps the right edge inside the area, and the max then keeps the left edge, so it
    // wins when the window is larger. For example, an area 1000 wide and a window 1200 wide give
    // min -200, then max 0.
    const int x = std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // The product is widened to qint64 so that large areas do not overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 distance(QPoint a, QPoint b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

QPoint clearOf(const QRect& obstacle, QSize size, const QRect& area, QPoint wanted)
{
    // start is both the fallback answer and the point each candidate's move is measured from.
    const QPoint start = inside(wanted, size, area);
    if (obstacle.isEmpty())
        return start;
    const QRect keepOut = obstacle.adjusted(-Gap, -Gap, Gap, Gap);
    // These are the corners that put the window just outside the margin, on each side of it.
    const int left = keepOut.left() - size.width();
    const int right = keepOut.right() + 1;
    const int above = keepOut.top() - size.height();
    const int below = keepOut.bottom() + 1;
    const QList<QPoint> candidates = {
        start,
        {left, start.y()},
        {right, start.y()},
        {start.x(), above},
        {start.x(), below},
        {left, above},
        {right, above},
        {left, below},
        {right, below},
    };
    // what covers the character least, then its margin least, then moves least
    const auto cost = [&](QPoint corner) {
        const QRect window(corner, size);
        // Tuples compare in order, so any smaller overlap with the character beats any smaller
        // overlap with the margin, and distance only breaks ties.
        return std::tuple(overlap(window, obstacle), overlap(window, keepOut),
                          distance(corner, start));
    };
    QPoint best = start;
    for (const QPoint& candidate : candidates) {
        const QPoint corner = inside(candidate, size, area);
        // Strict less-than keeps the earlier candidate on a tie, so start stays when it is already
        // as good. Each candidate is clamped into the area first, which can push it back over the
        // character.
        if (cost(corner) < cost(best))
            best = corner;
    }
    return best;
}

} // namespace Placement
