// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// What drawing an SVG image costs, counted before it is ever drawn: every element, and every
// element a <use> brings in again, through references of references. A small file can ask
// for millions of shapes that way, and drawing it would freeze the window.
class SvgCost
{
public:
    // Counting stops here: more is more than any character's art needs by far.
    static constexpr qint64 Beyond = 1'000'001;

    // nothing when a <use> refers to itself or to an element around it, which never ends
    static std::optional<SvgCost> measure(const QByteArray& svg);

    // the shapes drawing the whole image draws, at most Beyond
    qint64 total() const { return m_total; }
    // the shapes drawing the element of that id draws (0 for an unknown id), at most Beyond
    qint64 of(const QString& id) const { return m_byId.value(id, 0); }

private:
    qint64 m_total = 0;
    QHash<QString, qint64> m_byId;
};
