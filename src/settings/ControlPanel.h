// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The main window's controls as the DJ's rules see them, addressed by their names ("Check2",
// "VScroll3", "Label12", "reloadtriggers_menu"). The window implements it over its widgets;
// PanelState keeps the same state in memory so the rules run without a display.
class ControlPanel
{
public:
    virtual ~ControlPanel() = default;
    // check boxes and option buttons
    virtual bool isChecked(const QString& control) const = 0;
    virtual void setChecked(const QString& control, bool checked) = 0;
    virtual bool isEnabled(const QString& control) const = 0;
    virtual void setEnabled(const QString& control, bool enabled) = 0;
    // scroll bars
    virtual int value(const QString& control) const = 0;
    virtual void setValue(const QString& control, int value) = 0;
    // captions of labels, text of text boxes
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
};
