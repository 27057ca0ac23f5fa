// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <memory>

class CharacterFile;

// The character on the desktop: a frameless window that stays on top and draws one frame of
// the character at the window's size, transparent around it. Only the character's own
// pixels take part in the window's shape (WindowShape), so clicks around it reach the desktop.
// It repaints only when the frame or the size changes.
class StageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StageWindow(std::shared_ptr<const CharacterFile> character);
    ~StageWindow() override;

    void showFrame(const QStringList& elements);
    const QStringList& frame() const { return m_frame; }
    // the window's shape: the pixels of the frame that are not fully transparent
    const QRegion& shape() const { return m_shape; }
    // false where windows have no shapes (the tests' offscreen platform)
    static bool platformShapesWindows();
    // raises a window of the stage above the others where the platform stacks windows
    static void bringToFront(QWidget& window);

Q_SIGNALS:
    // the user dragged the character; topLeft is the window's new place
    void dragged(QPoint topLeft);
    void contextMenuRequested(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Rendered
    {
        QImage image;
        QRegion shape;
    };
    const Rendered& rendered();
    void applyShape();

    std::shared_ptr<const CharacterFile> m_character;
    QStringList m_frame;
    QRegion m_shape;
    QHash<QString, Rendered> m_cache; // frames at m_cachedSize
    qsizetype m_cacheCapacity;
    QSize m_cachedSize;
    QPoint m_grabOffset;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPosition;
};
