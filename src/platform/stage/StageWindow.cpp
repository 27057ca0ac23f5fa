// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/StageWindow.h"

#include "platform/stage/CharacterFile.h"
#include "platform/stage/WindowShape.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTransform>

namespace {

// A character's frames all fit, so an animation never renders a frame from SVG twice at one
// size; a character with more than this many starts afresh when the cache fills.
constexpr qsizetype MaximumCachedFrames = 512;

// the different frames the character can show: each is rendered once at a size
qsizetype distinctFrames(const CharacterManifest& manifest)
{
    QSet<QString> frames;
    const auto add = [&frames](const QList<CharacterFrame>& list) {
        for (const CharacterFrame& frame : list)
            frames.insert(frame.elements.join(u'+'));
    };
    add(manifest.speaking);
    for (const CharacterAnimation& animation : manifest.animations) {
        add(animation.frames);
        add(animation.returnFrames);
    }
    return frames.size();
}

// every pixel that is not fully transparent belongs to the shape
QRegion shapeOf(const QImage& image)
{
    QImage mask(image.size(), QImage::Format_MonoLSB);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    mask.fill(0);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* bits = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(pixels[x]) > 0)
                bits[x >> 3] |= uchar(1u << (x & 7));
    }
    return QRegion(QBitmap::fromImage(mask));
}

} // namespace

StageWindow::StageWindow(std::shared_ptr<const CharacterFile> character)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus),
      m_character(std::move(character)),
      m_cacheCapacity(std::min(MaximumCachedFrames, distinctFrames(m_character->manifest()) + 1))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(m_character->manifest().name);
}

StageWindow::~StageWindow() = default;

void StageWindow::showFrame(const QStringList& elements)
{
    if (elements == m_frame)
        return;
    m_frame = elements;
    // The new frame is painted before its shape is applied: a shape that runs ahead of its
    // pixels shows, on a desktop without compositing, black where the old frame was clear.
    if (isVisible() && platformShapesWindows())
        repaint();
    else
        update();
    applyShape();
}

const StageWindow::Rendered& StageWindow::rendered()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels != m_cachedSize) {
        m_cache.clear();
        m_cachedSize = pixels;
    }
    const QString key = m_frame.join(u'+');
    auto found = m_cache.find(key);
    if (found == m_cache.end()) {
        if (m_cache.size() >= m_cacheCapacity)
            m_cache.clear();
        QImage image = m_character->render(m_frame, pixels);
        QRegion shape = shapeOf(image);
        if (ratio != 1.0)
            shape = QTransform::fromScale(1 / ratio, 1 / ratio).map(shape);
        image.setDevicePixelRatio(ratio);
        found = m_cache.insert(key, {std::move(image), std::move(shape)});
    }
    return *found;
}

void StageWindow::applyShape()
{
    if (width() <= 0 || height() <= 0 || m_frame.isEmpty())
        return;
    const QRegion& shape = rendered().shape;
    // an empty mask would show the whole window, so a blank frame keeps one pixel
    m_shape = shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape;
    WindowShape::apply(*this, m_shape);
}

bool StageWindow::platformShapesWindows()
{
    // the offscreen platform of the tests has neither shapes nor a stacking order
    static const bool shapes = QGuiApplication::platformName() != u"offscreen" &&
                               QGuiApplication::platformName() != u"minimal";
    return shapes;
}

void StageWindow::bringToFront(QWidget& window)
{
    if (platformShapesWindows())
        window.raise();
}

void StageWindow::paintEvent(QPaintEvent*)
{
    if (m_frame.isEmpty())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, rendered().image);
}

void StageWindow::resizeEvent(QResizeEvent* event)
{
    applyShape();
    QWidget::resizeEvent(event);
}

void StageWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    m_pressPosition = event->globalPosition().toPoint();
    m_grabOffset = m_pressPosition - pos();
}

void StageWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging &&
        (global - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    move(global - m_grabOffset);
    Q_EMIT dragged(pos());
}

void StageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    m_dragging = false;
}

void StageWindow::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT contextMenuRequested(event->globalPos());
}
