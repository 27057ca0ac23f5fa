// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/Control.h"

#include <QString>
#include <QStringList>

// The main window's controls as the DJ's rules see them. The window implements it over its
// widgets, found by the object names of the control table.
class ControlPanel
{
public:
    virtual ~ControlPanel() = default;
    // check boxes and option buttons
    virtual bool isChecked(Control control) const = 0;
    virtual void setChecked(Control control, bool checked) = 0;
    virtual bool isEnabled(Control control) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    // scroll bars
    virtual int value(Control control) const = 0;
    virtual void setValue(Control control, int value) = 0;
    // captions of labels, text of text boxes
    virtual QString text(Control control) const = 0;
    virtual void setText(Control control, const QString& text) = 0;
    // text colour of a label, as 0xRRGGBB
    virtual void setColor(Control control, quint32 rgb) = 0;
    virtual quint32 color(Control control) const = 0;
    // combo boxes: the entries and the selected one (-1: none)
    virtual void clearList(Control control) = 0;
    virtual void addListItem(Control control, const QString& text) = 0;
    virtual QStringList listItems(Control control) const = 0;
    virtual int listIndex(Control control) const = 0;
    virtual void setListIndex(Control control, int index) = 0;

    // every control of a group at once
    void setEnabled(std::span<const Control> controls, bool enabled)
    {
        for (const Control control : controls)
            setEnabled(control, enabled);
    }
};
