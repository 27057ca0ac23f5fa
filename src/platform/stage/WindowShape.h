// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

class QWidget;

// How a stage window is cut to the character's outline. Where a compositing manager runs, the
// window's own transparency draws the outline smoothly, and only its input is cut to the shape
// so clicks around the character reach the desktop. Elsewhere the window itself is cut: a
// one-pixel outline, but no black around the character.
namespace WindowShape {

// whether a compositing manager draws the desktop (X11; checked at most every two seconds)
bool desktopComposites();
// cuts window to shape (in the window's own coordinates) as the desktop allows
void apply(QWidget& window, const QRegion& shape);

} // namespace WindowShape
