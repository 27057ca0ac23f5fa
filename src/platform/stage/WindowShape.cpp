// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/WindowShape.h"

#include "platform/stage/StageWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cmath>
#include <vector>

namespace WindowShape {
namespace {

// Answers null when there is no QGuiApplication or the application does not run on X11, and both
// apply and desktopComposites take their non-X11 path on that null.
xcb_connection_t* x11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool askX11(xcb_connection_t* connection)
{
    // Only screen 0's compositing selection is asked about; sizeof name - 1 leaves the terminating
    // null out of the length xcb is given.
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    // A failed intern gives no reply and counts as no compositing manager; xcb replies are
    // allocated for the caller, hence the free calls below.
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    // A missing reply counts the same as a selection nobody owns.
    const bool owned = owner && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return owned;
}

void setInputShape(QWidget& window, const QRegion& shape, xcb_connection_t* connection)
{
    // The region is in device-independent pixels and the X11 input shape in device pixels; each
    // edge is rounded outward so no clickable pixel is lost, e.g. ratio 1.5 and a one-pixel rect
    // at x 3: left floor(4.5) = 4, right ceil(4 * 1.5) = 6, width 2.
    const qreal ratio = window.devicePixelRatioF();
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(size_t(shape.rectCount()));
    for (const QRect& rect : shape) {
        const int left = int(std::floor(rect.left() * ratio));
        const int top = int(std::floor(rect.top() * ratio));
        // QRect::right() is left + width - 1, so the + 1 gives the edge just past the last pixel.
        const int right = int(std::ceil((rect.right() + 1) * ratio));
        const int bottom = int(std::ceil((rect.bottom() + 1) * ratio));
        rectangles.push_back(
            {int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)});
    }
    // SO_SET replaces any earlier input shape, and SK_INPUT leaves the bounding shape alone, so
    // the window still draws everywhere; UNSORTED makes no promise about the rectangles' order.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(window.winId()), 0, 0,
                         uint32_t(rectangles.size()), rectangles.data());
    // No reply is awaited, so without the flush the request could wait in the connection's buffer.
    xcb_flush(connection);
}

} // namespace

bool desktopComposites()
{
    // Shared by every caller; an invalid timer makes the first call ask the server, and later
    // calls reuse the answer for 2000 ms, so frequent reshaping does not cost two round trips each
    // time.
    static QElapsedTimer checked;
    static bool composites = false;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    if (!checked.isValid() || checked.elapsed() > 2000) {
        composites = askX11(connection);
        checked.start();
    }
    return composites;
}

void apply(QWidget& window, const QRegion& shape)
{
    // Where the stage window reports that windows are not shaped on this platform, the window is
    // left untouched.
    if (!StageWindow::platformShapesWindows())
        return;
    xcb_connection_t* connection = x11Connection();
    if (connection && desktopComposites()) {
        // A mask set while no compositing manager ran would otherwise keep cutting the drawing; it
        // is cleared only when one is set.
        if (!window.mask().isEmpty())
            window.clearMask();
        setInputShape(window, shape, connection);
        return;
    }
    // Reached without X11 or without compositing: the mask cuts drawing and input together.
    window.setMask(shape);
}

} // namespace WindowShape
