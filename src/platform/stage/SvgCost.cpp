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
    QHash<QString, std::vector<qsizetype>> byId;
    std::vector<qsizetype> open;
    QXmlStreamReader reader(svg);
    // Read as Qt's SVG renderer reads: attributes by the name they are written with, whatever
    // namespace a prefix is bound to or whether it is bound at all. Read by namespace, a <use>
    // under an undeclared or foreign "xlink:" would not count here and still be drawn there.
    reader.setNamespaceProcessing(false);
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
                // Qt takes the reference without its first character, whatever that is
                QStringView href = attributes.value(QStringLiteral("xlink:href"));
                if (href.isEmpty())
                    href = attributes.value(QStringLiteral("href"));
                element.reference = href.mid(1).toString();
            }
            // an element is named by either; of elements that share a name, each counts
            for (const QString& name : {QStringLiteral("id"), QStringLiteral("xml:id")}) {
                if (const QStringView id = attributes.value(name); !id.isEmpty())
                    byId[id.toString()].push_back(index);
            }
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
        if (const auto found = byId.constFind(reference); found != byId.constEnd())
            next.insert(next.end(), found->begin(), found->end());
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
    for (auto it = byId.constBegin(); it != byId.constEnd(); ++it) {
        qint64 total = 0;
        for (const qsizetype index : *it)
            total = std::min(Beyond, total + cost[size_t(index)]);
        result.m_byId.insert(it.key(), total);
    }
    return result;
}
