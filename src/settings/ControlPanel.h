// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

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
    // text colour of a label, as 0xRRGGBB
    virtual void setColor(const QString& control, quint32 rgb) = 0;
    virtual quint32 color(const QString& control) const = 0;
    // combo boxes: the entries and the selected one (-1: none)
    virtual void clearList(const QString& control) = 0;
    virtual void addListItem(const QString& control, const QString& text) = 0;
    virtual QStringList listItems(const QString& control) const = 0;
    virtual int listIndex(const QString& control) const = 0;
    virtual void setListIndex(const QString& control, int index) = 0;
};
