# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""bench/run's table (medians, quartiles, ratios against Mixtalk) and its plot of the gaps."""

import random
import statistics


def summary(values):
    """(median, first quartile, third quartile), or None without values."""
    if not values:
        return None
    if len(values) == 1:
        return values[0], values[0], values[0]
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def number(value, unit):
    if unit == "%":
        return "%.3f" % value
    if unit == "MB":
        return "%.1f" % value
    return "%.0f" % value


def cell(values, unit, reference):
    found = summary(values)
    if found is None:
        return "n/a"
    median, q1, q3 = found
    text = number(median, unit)
    if len(values) > 1:
        text += " (%s–%s)" % (number(q1, unit), number(q3, unit))
    if reference is not None and reference > 0 and median >= 0:
        text += " ×%.2f" % (median / reference)
    return text


def table(rows, djs):
    """rows: (label, unit, floor or None, {dj key: [values]}); a Markdown table whose first
    contender is the reference of the ratios."""
    head = ["Figure", "Floor"] + [dj.name for dj in djs]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for label, unit, floor, values in rows:
        first = summary(values.get(djs[0].key, []))
        reference = first[0] if first else None
        cells = [label, number(floor, unit) if floor is not None else "0"]
        for index, dj in enumerate(djs):
            cells.append(cell(values.get(dj.key, []), unit, reference if index else None))
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def plot(path, panels, djs, title):
    """panels: (label, {dj key: [values in ms]}, floor or None); one box and strip plot per
    panel, the floor as a dashed line."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot

    columns = 2
    rows = (len(panels) + columns - 1) // columns
    figure, axes = pyplot.subplots(rows, columns, figsize=(12, 3.6 * rows), squeeze=False)
    jitter = random.Random(7)
    colours = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd"]
    for axis, (label, values, floor) in zip(axes.flat, panels):
        names, data = [], []
        for dj in djs:
            names.append(dj.name)
            data.append(values.get(dj.key, []))
        present = [i for i, d in enumerate(data) if d]
        if present:
            axis.boxplot(
                [data[i] for i in present],
                positions=[i + 1 for i in present],
                widths=0.5,
                showfliers=False,
                medianprops={"color": "black"},
            )
        for i, points in enumerate(data):
            xs = [i + 1 + jitter.uniform(-0.18, 0.18) for _ in points]
            axis.scatter(xs, points, s=9, alpha=0.6, color=colours[i % len(colours)], zorder=3)
            if not points:
                axis.text(i + 1, 0.5, "n/a", ha="center", transform=axis.get_xaxis_transform())
        if floor:
            axis.axhline(floor, color="grey", linestyle="--", linewidth=1)
            axis.annotate("floor", (0.45, floor), fontsize=7, color="grey", va="bottom")
        axis.set_xticks(range(1, len(names) + 1))
        axis.set_xticklabels(names, fontsize=8)
        axis.set_xlim(0.4, len(names) + 0.6)
        axis.set_title(label, fontsize=10)
        axis.set_ylabel("ms")
        axis.grid(axis="y", alpha=0.3)
    for axis in list(axes.flat)[len(panels) :]:
        axis.set_visible(False)
    figure.suptitle(title, fontsize=10)
    figure.tight_layout()
    figure.savefig(path, dpi=90)
    pyplot.close(figure)
