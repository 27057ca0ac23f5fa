// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ControlPanel.h"

#include <QHash>

// Controls held in memory: every control starts unticked, enabled, at 0 and empty.
// Selecting an option button clears the others of its group, as on the window.
class PanelState : public ControlPanel
{
public:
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
    QHash<QString, bool> m_checked;
    QHash<QString, bool> m_enabled;
    QHash<QString, int> m_values;
    QHash<QString, QString> m_texts;
    QHash<QString, quint32> m_colors;
    QHash<QString, QStringList> m_lists;
    QHash<QString, int> m_listIndexes;
};
