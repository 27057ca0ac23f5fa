// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClearOfCharacter.h"

#include "agent/Stage.h"
#include "common/Desktop.h"
#include "common/Placement.h"

#include <QDialog>
#include <QEvent>

void moveClearOfCharacter(QWidget& window, const Stage& stage, const Desktop& desktop)
{
    if (!stage.Character)
        return;
    const AgentCharacter& character = *stage.Character;
    const QRect frame = window.frameGeometry();
    // clearOf gets the character's rectangle, the frame's size, the work area and the frame's
    // present corner. It answers the corner the frame should have.
    const QPoint corner = Placement::clearOf(
        QRect(character.left(), character.top(), character.width(), character.height()),
        frame.size(), desktop.workArea(), frame.topLeft());
    // The window moves by the difference between the two frame corners. A wanted corner of (300,
    // 200) for a frame at (260, 200) moves it 40 pixels right.
    if (corner != frame.topLeft())
        window.move(window.pos() + (corner - frame.topLeft()));
}

DialogsClearOfCharacter::DialogsClearOfCharacter(const Stage& stage, const Desktop& desktop,
                                                 QObject* parent)
    : QObject(parent), m_stage(stage), m_desktop(desktop)
{}

bool DialogsClearOfCharacter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // Only a top-level QDialog is moved, and this happens on each Show event, so a dialog
        // shown again is placed again.
        if (dialog && dialog->isWindow())
            moveClearOfCharacter(*dialog, m_stage, m_desktop);
    }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
}
