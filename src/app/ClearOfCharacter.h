// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class Desktop;
class QWidget;
struct Stage;

// The character stays on top of every window, so windows go where it does not cover them: a
// modal dialog under it could not be read, nor the character dragged away meanwhile.

// Moves a top-level window the least it must to stand clear of the character.
void moveClearOfCharacter(QWidget& window, const Stage& stage, const Desktop& desktop);

// Installed on the application: every dialog, message box included, opens clear of the
// character.
class DialogsClearOfCharacter : public QObject
{
    Q_OBJECT
public:
    DialogsClearOfCharacter(const Stage& stage, const Desktop& desktop, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Stage& m_stage;
    const Desktop& m_desktop;
};
