#!/usr/bin/python3
"""Plots the balance report along the stage list: win rate, median time, peak stress and gold per
stage, one line per bot skill, as PNG and SVG. Reads the JSON that `smile-balance --json` writes.

    python3 tools/plot_balance.py balance.json --out build/balance/balance
    # writes build/balance/balance.png and build/balance/balance.svg
"""
import argparse
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

PANELS = [
    ("winRate", "Win rate", lambda v: 100 * v, "%"),
    ("medianSeconds", "Median time", lambda v: v, "game seconds"),
    ("peakStress", "Peak stress (mean)", lambda v: v, "0..1"),
    ("gold", "Gold per play", lambda v: v, "gold"),
]


def series(report):
    """{skill: [(stage, row), ...]} in stage order."""
    by_skill = {skill: [] for skill in report["skills"]}
    for row in report["stages"]:
        by_skill.setdefault(row["skill"], []).append((row["stage"], row))
    for rows in by_skill.values():
        rows.sort(key=lambda pair: pair[0])
    return by_skill


def plot(report, out_base):
    by_skill = series(report)
    figure, axes = plt.subplots(len(PANELS), 1, figsize=(9, 11), sharex=True)
    for axis, (key, title, scale, unit) in zip(axes, PANELS):
        for skill, rows in by_skill.items():
            axis.plot([s for s, _ in rows], [scale(r[key]) for _, r in rows], marker="o", markersize=3, label=skill)
        axis.set_title(title)
        axis.set_ylabel(unit)
        axis.grid(True, alpha=0.3)
    axes[0].set_ylim(-5, 105)
    axes[2].set_ylim(0, 1.05)
    axes[0].legend(title="bot skill", loc="lower left")
    axes[-1].set_xlabel("stage")
    stages = sorted({row["stage"] for row in report["stages"]})
    if stages:
        axes[-1].set_xticks(stages if len(stages) <= 30 else stages[::5])
    figure.suptitle("Balance along the stage list (%d runs per skill)" % report.get("runs", 0))
    figure.tight_layout()
    directory = os.path.dirname(out_base)
    if directory:
        os.makedirs(directory, exist_ok=True)
    for extension in ("png", "svg"):
        figure.savefig("%s.%s" % (out_base, extension), dpi=110)
    plt.close(figure)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report", help="the JSON file smile-balance --json wrote")
    parser.add_argument("--out", default="balance", help="path of the plots without extension (default: balance)")
    args = parser.parse_args(argv)
    with open(args.report) as file:
        report = json.load(file)
    if not report.get("stages"):
        sys.exit("plot_balance: %s has no stages" % args.report)
    plot(report, args.out)
    print("wrote %s.png and %s.svg" % (args.out, args.out))


if __name__ == "__main__":
    main(sys.argv[1:])
