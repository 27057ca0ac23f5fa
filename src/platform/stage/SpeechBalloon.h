// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

// The balloon beside the character that shows the words as they are spoken. The text is
// drawn as plain text, never as markup. Long texts show a page of lines at a time: the page
// holding the word being spoken.
class SpeechBalloon : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaximumLines = 4;

    SpeechBalloon();

    // The whole text, laid out at once so the balloon keeps its size; nothing is shown yet.
    void setText(const QString& text);
    // Shows the text up to end (a position in the text).
    void reveal(qsizetype end);
    // Places the balloon above the character, or below it when there is no room above,
    // inside area; its tail points at the character.
    void placeBeside(const QRect& character, const QRect& area);

    // the lines of the page on show, as far as revealed
    QStringList visibleLines() const;
    bool pointsDown() const { return m_pointsDown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF box() const;
    QPainterPath outline() const;
    void applyShape();

    struct Line
    {
        qsizetype start;
        qsizetype end;
    };

    QString m_text;
    QList<Line> m_lines;
    qsizetype m_revealed = 0;
    int m_textWidth = 0;
    bool m_pointsDown = true;
    int m_tailX = 0;
};
