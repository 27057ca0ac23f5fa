// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes so that the character, always on top, never covers it.
namespace Placement {

// Room left between the window and the character, enough for a window manager's frame.
constexpr int Gap = 24;

// The top-left corner for a window of size inside area, as near to wanted as can be while
// it stays clear of obstacle (with Gap around it): wanted itself when that is clear; else
// beside, above, below or at a corner of the obstacle, the nearest that fits; where nothing
// fits, the place that covers the obstacle least. An empty obstacle changes nothing but
// keeping the window inside the area.
QPoint clearOf(const QRect& obstacle, QSize size, const QRect& area, QPoint wanted);

} // namespace Placement
