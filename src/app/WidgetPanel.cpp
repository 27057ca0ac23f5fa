// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WidgetPanel.h"

#include "app/ElidedLabel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each Control is found among the window's children by the Latin-1 object name that Controls gives
// for it.
QString nameOf(Control control)
{
    return QString::fromLatin1(Controls::objectName(control));
}

} // namespace

// the window creates every control of the table, which a test checks entry by entry
template <typename Widget> Widget* WidgetPanel::find(Control control) const
{
    // findChild searches all descendants. Q_ASSERT_X stops only debug builds. Elsewhere a missing
    // control yields null, and the callers then answer false, 0, an empty text or -1, or do
    // nothing.
    Widget* widget = m_window.findChild<Widget*>(nameOf(control));
    Q_ASSERT_X(widget, "WidgetPanel", Controls::objectName(control));
    return widget;
}

bool WidgetPanel::isChecked(Control control) const
{
    // An action is looked up first without asserting, since many controls are not actions. Only
    // when none is found must the control be a button.
    if (const auto* action = m_window.findChild<QAction*>(nameOf(control)))
        return action->isChecked();
    const auto* button = find<QAbstractButton>(control);
    return button && button->isChecked();
}

void WidgetPanel::setChecked(Control control, bool checked)
{
    if (auto* action = m_window.findChild<QAction*>(nameOf(control))) {
        action->setChecked(checked);
        return;
    }
    if (auto* button = find<QAbstractButton>(control))
        button->setChecked(checked);
}

bool WidgetPanel::isEnabled(Control control) const
{
    // The same action-first order as isChecked. Any other control may be a widget of any kind.
    if (const auto* action = m_window.findChild<QAction*>(nameOf(control)))
        return action->isEnabled();
    const auto* widget = find<QWidget>(control);
    return widget && widget->isEnabled();
}

void WidgetPanel::setEnabled(Control control, bool enabled)
{
    if (auto* action = m_window.findChild<QAction*>(nameOf(control))) {
        action->setEnabled(enabled);
        return;
    }
    if (auto* widget = find<QWidget>(control))
        widget->setEnabled(enabled);
}

int WidgetPanel::value(Control control) const
{
    // Every value control is read as a slider. A missing one answers 0.
    const auto* slider = find<QAbstractSlider>(control);
    return slider ? slider->value() : 0;
}

void WidgetPanel::setValue(Control control, int value)
{
    if (auto* slider = find<QAbstractSlider>(control))
        slider->setValue(value);
}

QString WidgetPanel::text(Control control) const
{
    // Kinds are tried in a fixed order: line edit, button, action, ElidedLabel, then plain label.
    // ElidedLabel comes before QLabel because it is one, and its label text may be shortened with
    // "…".
    if (const auto* edit = m_window.findChild<QLineEdit*>(nameOf(control)))
        return edit->text();
    if (const auto* button = m_window.findChild<QAbstractButton*>(nameOf(control)))
        return button->text();
    if (const auto* action = m_window.findChild<QAction*>(nameOf(control)))
        return action->text();
    if (const auto* elided = m_window.findChild<ElidedLabel*>(nameOf(control)))
        return elided->fullText();
    const auto* label = find<QLabel>(control);
    return label ? label->text() : QString();
}

void WidgetPanel::setText(Control control, const QString& text)
{
    if (auto* edit = m_window.findChild<QLineEdit*>(nameOf(control))) {
        edit->setText(text);
        return;
    }
    if (auto* button = m_window.findChild<QAbstractButton*>(nameOf(control))) {
        button->setText(text);
        return;
    }
    if (auto* action = m_window.findChild<QAction*>(nameOf(control))) {
        action->setText(text);
        return;
    }
    // setFullText keeps the whole text and shortens it again to fit. QLabel::setText would bypass
    // that.
    if (auto* elided = m_window.findChild<ElidedLabel*>(nameOf(control))) {
        elided->setFullText(text);
        return;
    }
    if (auto* label = find<QLabel>(control))
        label->setText(text);
}

void WidgetPanel::setColor(Control control, quint32 rgb)
{
    if (auto* widget = find<QWidget>(control)) {
        QPalette palette = widget->palette();
        // Only the WindowText role changes, which is the colour a label's or button's text is
        // drawn in.
        palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(rgb)));
        widget->setPalette(palette);
    }
}

quint32 WidgetPanel::color(Control control) const
{
    const auto* widget = find<QWidget>(control);
    // The mask drops alpha: an opaque red 0xFFFF0000 answers 0xFF0000.
    return widget ? quint32(widget->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF) : 0;
}

void WidgetPanel::clearList(Control control)
{
    // Every list control is a QComboBox.
    if (auto* combo = find<QComboBox>(control))
        combo->clear();
}

void WidgetPanel::addListItem(Control control, const QString& text)
{
    auto* combo = find<QComboBox>(control);
    if (!combo)
        return;
    // A list keeps no selection until one is made, as the rules expect; a combo box would
    // select the first entry added to it.
    const int selected = combo->currentIndex();
    combo->addItem(text);
    // Only an absent selection is restored. A list that already has a selected entry keeps it as
    // the new entry is added.
    if (selected < 0)
        combo->setCurrentIndex(-1);
}

QStringList WidgetPanel::listItems(Control control) const
{
    QStringList items;
    if (const auto* combo = find<QComboBox>(control)) {
        // The entries are returned in display order, so their positions match listIndex.
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    return items;
}

int WidgetPanel::listIndex(Control control) const
{
    const auto* combo = find<QComboBox>(control);
    // -1 means no selection or no combo box. Combo2_Click treats both as nothing to apply.
    return combo ? combo->currentIndex() : -1;
}

void WidgetPanel::setListIndex(Control control, int index)
{
    // An index of -1 clears the selection.
    if (auto* combo = find<QComboBox>(control))
        combo->setCurrentIndex(index);
}
