// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WidgetPanel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

template <typename Control> Control* WidgetPanel::find(const QString& name) const
{
    Control* control = m_window.findChild<Control*>(name);
    // a misspelt control name is a programming error that tests must catch at once
    Q_ASSERT_X(control, "WidgetPanel", qPrintable(name));
    return control;
}

bool WidgetPanel::isChecked(const QString& control) const
{
    if (const auto* action = m_window.findChild<QAction*>(control))
        return action->isChecked();
    const auto* button = find<QAbstractButton>(control);
    return button && button->isChecked();
}

void WidgetPanel::setChecked(const QString& control, bool checked)
{
    if (auto* action = m_window.findChild<QAction*>(control)) {
        action->setChecked(checked);
        return;
    }
    if (auto* button = find<QAbstractButton>(control))
        button->setChecked(checked);
}

bool WidgetPanel::isEnabled(const QString& control) const
{
    if (const auto* action = m_window.findChild<QAction*>(control))
        return action->isEnabled();
    const auto* widget = find<QWidget>(control);
    return widget && widget->isEnabled();
}

void WidgetPanel::setEnabled(const QString& control, bool enabled)
{
    if (auto* action = m_window.findChild<QAction*>(control)) {
        action->setEnabled(enabled);
        return;
    }
    if (auto* widget = find<QWidget>(control))
        widget->setEnabled(enabled);
}

int WidgetPanel::value(const QString& control) const
{
    const auto* slider = find<QAbstractSlider>(control);
    return slider ? slider->value() : 0;
}

void WidgetPanel::setValue(const QString& control, int value)
{
    if (auto* slider = find<QAbstractSlider>(control))
        slider->setValue(value);
}

QString WidgetPanel::text(const QString& control) const
{
    if (const auto* edit = m_window.findChild<QLineEdit*>(control))
        return edit->text();
    if (const auto* button = m_window.findChild<QAbstractButton*>(control))
        return button->text();
    if (const auto* action = m_window.findChild<QAction*>(control))
        return action->text();
    const auto* label = find<QLabel>(control);
    return label ? label->text() : QString();
}

void WidgetPanel::setText(const QString& control, const QString& text)
{
    if (auto* edit = m_window.findChild<QLineEdit*>(control)) {
        edit->setText(text);
        return;
    }
    if (auto* button = m_window.findChild<QAbstractButton*>(control)) {
        button->setText(text);
        return;
    }
    if (auto* action = m_window.findChild<QAction*>(control)) {
        action->setText(text);
        return;
    }
    if (auto* label = find<QLabel>(control))
        label->setText(text);
}

void WidgetPanel::setColor(const QString& control, quint32 rgb)
{
    if (auto* widget = find<QWidget>(control)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(rgb)));
        widget->setPalette(palette);
    }
}

quint32 WidgetPanel::color(const QString& control) const
{
    const auto* widget = find<QWidget>(control);
    return widget ? quint32(widget->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF) : 0;
}

void WidgetPanel::clearList(const QString& control)
{
    if (auto* combo = find<QComboBox>(control))
        combo->clear();
}

void WidgetPanel::addListItem(const QString& control, const QString& text)
{
    auto* combo = find<QComboBox>(control);
    if (!combo)
        return;
    // A list keeps no selection until one is made, as the rules expect; a combo box would
    // select the first entry added to it.
    const int selected = combo->currentIndex();
    combo->addItem(text);
    if (selected < 0)
        combo->setCurrentIndex(-1);
}

QStringList WidgetPanel::listItems(const QString& control) const
{
    QStringList items;
    if (const auto* combo = find<QComboBox>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    return items;
}

int WidgetPanel::listIndex(const QString& control) const
{
    const auto* combo = find<QComboBox>(control);
    return combo ? combo->currentIndex() : -1;
}

void WidgetPanel::setListIndex(const QString& control, int index)
{
    if (auto* combo = find<QComboBox>(control))
        combo->setCurrentIndex(index);
}
