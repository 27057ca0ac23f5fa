// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ControlPanel.h"

class QObject;

// The controls of a window, found by their object names: check boxes, option buttons and
// checkable menu items; scroll bars; text boxes, labels, buttons and menu items (their text);
// combo boxes (their lists).
class WidgetPanel : public ControlPanel
{
public:
    explicit WidgetPanel(QObject& window) : m_window(window) {}

    bool isChecked(const QString& control) const override;
    void setChecked(const QString& control, bool checked) override;
    bool isEnabled(const QString& control) const override;
    void setEnabled(const QString& control, bool enabled) override;
    int value(const QString& control) const override;
    void setValue(const QString& control, int value) override;
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void setColor(const QString& control, quint32 rgb) override;
    quint32 color(const QString& control) const override;
    void clearList(const QString& control) override;
    void addListItem(const QString& control, const QString& text) override;
    QStringList listItems(const QString& control) const override;
    int listIndex(const QString& control) const override;
    void setListIndex(const QString& control, int index) override;

private:
    template <typename Control> Control* find(const QString& name) const;

    QObject& m_window;
};
