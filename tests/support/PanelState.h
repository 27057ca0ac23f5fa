// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/ControlPanel.h"

#include <QHash>

#include <ostream>

// a control in a test's message: its object name on the window
inline std::ostream& operator<<(std::ostream& out, Control control)
{
    return out << Controls::objectName(control);
}

// for the controls as keys
inline size_t qHash(Control control, size_t seed = 0)
{
    return ::qHash(static_cast<int>(control), seed);
}

// Controls held in memory: every control starts unticked, enabled, at 0 and empty.
// Selecting an option button clears the others of its group, as on the window.
class PanelState : public ControlPanel
{
public:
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
    QHash<Control, bool> m_checked;
    QHash<Control, bool> m_enabled;
    QHash<Control, int> m_values;
    QHash<Control, QString> m_texts;
    QHash<Control, quint32> m_colors;
    QHash<Control, QStringList> m_lists;
    QHash<Control, int> m_listIndexes;
};
