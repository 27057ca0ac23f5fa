// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/SvgCost.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

struct Element
{
    std::vector<qsizetype> children;
    QString reference; // the id a <use> draws again
};

enum class State { New, Counting, Counted };

} // namespace

std::optional<SvgCost> SvgCost::measure(const QByteArray& svg)
{
    std::vector<Element> elements;
    QHash<QString, qsizetype> byId;
    std::vector<qsizetype> open;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const qsizetype index = qsizetype(elements.size());
            if (index >= Beyond) {
                SvgCost result;
                result.m_total = Beyond;
                return result;
            }
            Element element;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.name() == u"use") {
                QStringView href = attributes.value(QStringLiteral("http://www.w3.org/1999/xlink"),
                                                    QStringLiteral("href"));
                if (href.isEmpty())
                    href = attributes.value(QStringLiteral("href"));
                if (href.startsWith(u'#'))
                    element.reference = href.mid(1).toString();
            }
            if (const QStringView id = attributes.value(QStringLiteral("id")); !id.isEmpty())
                byId.insert(id.toString(), index);
            if (!open.empty())
                elements[size_t(open.back())].children.push_back(index);
            elements.push_back(std::move(element));
            open.push_back(index);
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        }
    }
    if (elements.empty())
        return SvgCost();

    // Depth first without recursion, so deep nesting cannot exhaust the stack: an element's
    // cost is itself, its children and what it draws again.
    std::vector<qint64> cost(elements.size(), 0);
    std::vector<State> state(elements.size(), State::New);
    const auto follows = [&](qsizetype index) {
        std::vector<qsizetype> next = elements[size_t(index)].children;
        const QString& reference = elements[size_t(index)].reference;
        if (!reference.isEmpty())
            if (const auto found = byId.constFind(reference); found != byId.constEnd())
                next.push_back(*found);
        return next;
    };
    std::vector<qsizetype> stack = {0};
    while (!stack.empty()) {
        const qsizetype index = stack.back();
        State& current = state[size_t(index)];
        if (current == State::Counted) {
            stack.pop_back();
            continue;
        }
        const std::vector<qsizetype> next = follows(index);
        if (current == State::New) {
            current = State::Counting;
            for (const qsizetype child : next) {
                if (state[size_t(child)] == State::Counting)
                    return std::nullopt;
                if (state[size_t(child)] == State::New)
                    stack.push_back(child);
            }
            continue;
        }
        qint64 total = 1;
        for (const qsizetype child : next)
            total = std::min(Beyond, total + cost[size_t(child)]);
        cost[size_t(index)] = total;
        current = State::Counted;
        stack.pop_back();
    }
    SvgCost result;
    result.m_total = cost[0];
    for (auto it = byId.constBegin(); it != byId.constEnd(); ++it)
        result.m_byId.insert(it.key(), cost[size_t(it.value())]);
    return result;
}
