// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PanelState.h"

#include <QStringList>

namespace {

// option buttons that exclude each other
const QList<QList<Control>> OptionGroups = {
    {Control::RandomComments, Control::SequentialComments},
    {Control::TestComment, Control::TestTrigger},
};

} // namespace

// A control that was never set reads as unticked.
bool PanelState::isChecked(Control control) const
{
    return m_checked.value(control, false);
}

// Ticking a control first unticks every member of its group, itself included, and then sets it.
// For example, ticking SequentialComments after RandomComments leaves RandomComments unticked.
// Unticking a control leaves the rest of its group alone.
void PanelState::setChecked(Control control, bool checked)
{
    if (checked) {
        for (const QList<Control>& group : OptionGroups) {
            if (group.contains(control)) {
                for (const Control other : group)
                    m_checked[other] = false;
            }
        }
    }
    m_checked[control] = checked;
}

bool PanelState::isEnabled(Control control) const
{
    // A control that was never set reads as enabled.
    return m_enabled.value(control, true);
}

void PanelState::setEnabled(Control control, bool enabled)
{
    m_enabled[control] = enabled;
}

int PanelState::value(Control control) const
{
    return m_values.value(control, 0);
}

void PanelState::setValue(Control control, int value)
{
    m_values[control] = value;
}

QString PanelState::text(Control control) const
{
    return m_texts.value(control);
}

void PanelState::setText(Control control, const QString& text)
{
    m_texts[control] = text;
}

void PanelState::setColor(Control control, quint32 rgb)
{
    m_colors[control] = rgb;
}

quint32 PanelState::color(Control control) const
{
    return m_colors.value(control, 0);
}

// Clearing a list also drops its selection, so listIndex() reads -1 afterwards.
void PanelState::clearList(Control control)
{
    m_lists.remove(control);
    m_listIndexes.remove(control);
}

void PanelState::addListItem(Control control, const QString& text)
{
    m_lists[control].append(text);
}

QStringList PanelState::listItems(Control control) const
{
    return m_lists.value(control);
}

int PanelState::listIndex(Control control) const
{
    return m_listIndexes.value(control, -1);
}

void PanelState::setListIndex(Control control, int index)
{
    // An index outside the current items is stored as -1. For example, with two items, 2 gives -1.
    // Stored indexes do not change when items are added later.
    m_listIndexes[control] = index >= 0 && index < m_lists.value(control).size() ? index : -1;
}
