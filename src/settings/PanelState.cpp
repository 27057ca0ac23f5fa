// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PanelState.h"

#include <QStringList>

namespace {

// option buttons that exclude each other
const QList<QStringList> OptionGroups = {
    {QStringLiteral("Option1"), QStringLiteral("Option2")},
    {QStringLiteral("Option3"), QStringLiteral("Option4")},
};

} // namespace

bool PanelState::isChecked(const QString& control) const
{
    // A control that was never set reads as unticked.
    return m_checked.value(control, false);
}

void PanelState::setChecked(const QString& control, bool checked)
{
    // Ticking clears every button of the control's group, itself included, before it is set;
    // unticking leaves the others alone.
    if (checked) {
        for (const QStringList& group : OptionGroups) {
            if (group.contains(control)) {
                for (const QString& other : group)
                    m_checked[other] = false;
            }
        }
    }
    // Example: ticking Option1 clears Option1 and Option2, then sets Option1, so Option2 always
    // ends unticked.
    m_checked[control] = checked;
}

bool PanelState::isEnabled(const QString& control) const
{
    // A control that was never set reads as enabled.
    return m_enabled.value(control, true);
}

void PanelState::setEnabled(const QString& control, bool enabled)
{
    m_enabled[control] = enabled;
}

int PanelState::value(const QString& control) const
{
    return m_values.value(control, 0);
}

void PanelState::setValue(const QString& control, int value)
{
    m_values[control] = value;
}

QString PanelState::text(const QString& control) const
{
    return m_texts.value(control);
}

void PanelState::setText(const QString& control, const QString& text)
{
    m_texts[control] = text;
}

void PanelState::setColor(const QString& control, quint32 rgb)
{
    m_colors[control] = rgb;
}

quint32 PanelState::color(const QString& control) const
{
    return m_colors.value(control, 0);
}

void PanelState::clearList(const QString& control)
{
    m_lists.remove(control);
    // Clearing a list also drops its selection, so listIndex reads -1 until a new one is set.
    m_listIndexes.remove(control);
}

void PanelState::addListItem(const QString& control, const QString& text)
{
    m_lists[control].append(text);
}

QStringList PanelState::listItems(const QString& control) const
{
    return m_lists.value(control);
}

int PanelState::listIndex(const QString& control) const
{
    // -1 means no item is selected.
    return m_listIndexes.value(control, -1);
}

void PanelState::setListIndex(const QString& control, int index)
{
    // An index outside the current items gives -1; with three items, 3 gives -1, and any index set
    // before items are added also gives -1.
    m_listIndexes[control] = index >= 0 && index < m_lists.value(control).size() ? index : -1;
}
