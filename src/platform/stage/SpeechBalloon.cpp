// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/SpeechBalloon.h"

#include "platform/stage/StageWindow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

// The widest a line of text may be, in pixels; setText wraps at this width.
constexpr int MaximumTextWidth = 230;
// Space between the balloon's edge and its text, on every side.
constexpr int Padding = 10;
// Room kept below the box for the tail, or above it when the tail points up.
constexpr int TailHeight = 12;
constexpr int Margin = 2; // room for the outline

// blanks for everything that is not printable, so no control character reaches the painter
QString printable(const QString& text)
{
    // Each character is replaced in place, so positions in m_text match positions in the original
    // text that reveal() receives.
    QString result = text;
    for (QChar& c : result)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return result;
}

} // namespace

SpeechBalloon::SpeechBalloon()
    // clicks pass through the balloon to whatever lies under it, on the desktop too
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    // The translucent background lets the rounded box and tail show on their own. Showing without
    // activating leaves keyboard focus where it was.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("Mixtalk"));
    QFont balloonFont = font();
    // The font is at least 10 points; a larger default font size is kept.
    balloonFont.setPointSizeF(std::max(balloonFont.pointSizeF(), 10.0));
    setFont(balloonFont);
}

// Lines are stored as start and end positions in m_text rather than as strings, so visibleLines
// can cut a line at any revealed position. The size is set from the whole text and at most
// MaximumLines lines, so the balloon keeps its size while later pages are shown.
void SpeechBalloon::setText(const QString& text)
{
    m_text = printable(text);
    m_lines.clear();
    m_revealed = 0;
    const QFontMetricsF metrics(font());
    // greedy word wrap; a word wider than a line is cut where it no longer fits
    qsizetype lineStart = 0;
    qsizetype position = 0;
    qreal widest = 0;
    const qsizetype length = m_text.size();
    while (lineStart < length && m_text.at(lineStart) == u' ')
        ++lineStart;
    position = lineStart;
    qsizetype lastBreak = -1;
    while (position < length) {
        const qsizetype wordEnd = [&] {
            qsizetype end = position;
            while (end < length && m_text.at(end) != u' ')
                ++end;
            return end;
        }();
        // The candidate line runs from lineStart through the next word, with the spaces between
        // its words measured too.
        const qreal width = metrics.horizontalAdvance(m_text.mid(lineStart, wordEnd - lineStart));
        // When it fits, the word joins the line and becomes the break point. The spaces after it
        // are skipped but only counted once a following word also fits.
        if (width <= MaximumTextWidth) {
            lastBreak = wordEnd;
            widest = std::max(widest, width);
            position = wordEnd;
            while (position < length && m_text.at(position) == u' ')
                ++position;
            continue;
        }
        // When it does not fit, the line ends after the last word that fit, and this word begins
        // the next line.
        qsizetype lineEnd = lastBreak;
        if (lineEnd < 0) { // one long word: as many characters as fit
            // This starts at one character, so each line holds at least one even when that
            // character alone is too wide. For a long run of letters, lineEnd stops at the last
            // prefix that still fits, and the rest is wrapped on the next pass.
            lineEnd = lineStart + 1;
            while (lineEnd < wordEnd &&
                   metrics.horizontalAdvance(m_text.mid(lineStart, lineEnd + 1 - lineStart)) <=
                       MaximumTextWidth)
                ++lineEnd;
            widest = std::max(
                widest, metrics.horizontalAdvance(m_text.mid(lineStart, lineEnd - lineStart)));
        }
        m_lines.append({lineStart, lineEnd});
        lineStart = lineEnd;
        while (lineStart < length && m_text.at(lineStart) == u' ')
            ++lineStart;
        position = lineStart;
        lastBreak = -1;
    }
    // The last line, which did fit, is added here. A text of only spaces gives no lines at all.
    if (lineStart < length)
        m_lines.append({lineStart, length});
    m_textWidth = int(std::ceil(widest));

    const int shownLines = int(std::min<qsizetype>(m_lines.size(), MaximumLines));
    const int lineHeight = int(std::ceil(metrics.lineSpacing()));
    // For example, two lines with 17-pixel spacing give 2*17 + 24 + 12 = 70 pixels of height. The
    // text width is at least 40 pixels.
    resize(std::max(m_textWidth, 40) + 2 * (Padding + Margin),
           std::max(shownLines, 1) * lineHeight + 2 * (Padding + Margin) + TailHeight);
    update();
}

void SpeechBalloon::reveal(qsizetype end)
{
    // Larger ends are clamped to the text's length, so the largest qsizetype reveals everything. A
    // repaint happens only when the revealed end changes.
    end = std::clamp<qsizetype>(end, 0, m_text.size());
    if (end == m_revealed)
        return;
    m_revealed = end;
    update();
}

void SpeechBalloon::placeBeside(const QRect& character, const QRect& area)
{
    // Above the character, the balloon's bottom overlaps the character's top by 4 pixels so the
    // tail reaches it. If that would start above the area, the balloon goes below and overlaps the
    // character's bottom by 4 instead.
    int y = character.top() - height() + 4;
    m_pointsDown = y >= area.top();
    if (!m_pointsDown)
        y = character.bottom() - 4;
    int x = character.center().x() - width() / 2;
    // The balloon is centered on the character, then kept inside the area. If it is wider than the
    // area, the max makes it start at the area's left edge.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - width()));
    // The tail points at the character's center, measured from the balloon's left. It is kept at
    // least 18 pixels from each side, or at 18 in a balloon narrower than 36.
    m_tailX = std::clamp(character.center().x() - x, 18, std::max(18, width() - 18));
    move(x, y);
    // The mask follows the tail's side and position, so it is set again on every placement.
    applyShape();
    update();
}

QStringList SpeechBalloon::visibleLines() const
{
    QStringList lines;
    if (m_lines.isEmpty() || m_revealed == 0)
        return lines;
    qsizetype current = 0;
    // A line counts as reached once its start lies before m_revealed.
    while (current + 1 < m_lines.size() && m_lines[current + 1].start < m_revealed)
        ++current;
    const qsizetype first = current / MaximumLines * MaximumLines;
    for (qsizetype i = first; i <= current; ++i) {
        const qsizetype end = std::min(m_lines[i].end, m_revealed);
        lines.append(m_text.mid(m_lines[i].start, end - m_lines[i].start));
    }
    return lines;
}

QRectF SpeechBalloon::box() const
{
    // The rounded box leaves TailHeight free on the side the tail points to: at the bottom when it
    // points down, at the top otherwise.
    return QRectF(Margin, m_pointsDown ? Margin : Margin + TailHeight, width() - 2 * Margin,
                  height() - 2 * Margin - TailHeight);
}

QPainterPath SpeechBalloon::outline() const
{
    const QRectF box = this->box();
    QPainterPath outline;
    outline.addRoundedRect(box, 10, 10);
    QPainterPath tail;
    const qreal tx = m_tailX;
    if (m_pointsDown) {
        // The tail's base lies one pixel inside the box edge, so the united path has no gap
        // between box and tail.
        tail.moveTo(tx - 9, box.bottom() - 1);
        tail.lineTo(tx + 3, box.bottom() + TailHeight);
        tail.lineTo(tx + 7, box.bottom() - 1);
    } else {
        tail.moveTo(tx - 7, box.top() + 1);
        tail.lineTo(tx - 3, box.top() - TailHeight);
        tail.lineTo(tx + 9, box.top() + 1);
    }
    tail.closeSubpath();
    return outline.united(tail);
}

void SpeechBalloon::applyShape()
{
    // A mask is set only where StageWindow reports that the platform shapes windows.
    if (!StageWindow::platformShapesWindows())
        return;
    QPainterPathStroker pen;
    pen.setWidth(3);
    const QPainterPath shape = outline();
    // The mask covers the outline plus a 3-pixel stroke around it, so the 1.6-pixel border drawn
    // in paintEvent is not cut off.
    setMask(QRegion(shape.united(pen.createStroke(shape)).toFillPolygon().toPolygon()));
}

void SpeechBalloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = this->box();
    painter.setPen(QPen(QColor(0x23, 0x30, 0x3a), 1.6));
    painter.setBrush(QColor(0xff, 0xfd, 0xf4));
    painter.drawPath(outline());

    painter.setPen(QColor(0x23, 0x30, 0x3a));
    const QFontMetricsF metrics(font());
    // The first baseline sits Padding plus the font's ascent below the box top. Each following
    // line goes one line spacing lower.
    qreal y = box.top() + Padding + metrics.ascent();
    for (const QString& line : visibleLines()) {
        painter.drawText(QPointF(box.left() + Padding, y), line);
        y += metrics.lineSpacing();
    }
}
