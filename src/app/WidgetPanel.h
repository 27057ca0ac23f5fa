// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/ControlPanel.h"

class QObject;

// The controls of a window, found by their object names: check boxes, option buttons and
// checkable menu items; scroll bars; text boxes, labels, buttons and menu items (their text);
// combo boxes (their lists).
class WidgetPanel : public ControlPanel
{
public:
    explicit WidgetPanel(QObject& window) : m_window(window) {}

    bool isChecked(Control control) const override;
    void setChecked(Control control, bool checked) override;
    bool isEnabled(Control control) const override;
    void setEnabled(Control control, bool enabled) override;
    int value(Control control) const override;
    void setValue(Control control, int value) override;
    QString text(Control control) const override;
    void setText(Control control, const QString& text) override;
    void setColor(Control control, quint32 rgb) override;
    quint32 color(Control control) const override;
    void clearList(Control control) override;
    void addListItem(Control control, const QString& text) override;
    QStringList listItems(Control control) const override;
    int listIndex(Control control) const override;
    void setListIndex(Control control, int index) override;

    using ControlPanel::setEnabled;

private:
    template <typename Widget> Widget* find(Control control) const;

    QObject& m_window;
};
