#!/usr/bin/env python3
"""Draws the shipped aero model against the wind-tunnel and still-air points
it was built from: drag against Reynolds number along spin ratios, lift against
spin ratio at low and high Reynolds numbers.

    plot_aero.py [--output docs/aero_curves.png]

The curves are the cells of data/aero_cd.csv and data/aero_cl.csv (what the
library interpolates); the points are data/windtunnel.csv. Needs matplotlib.
"""

import argparse
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")


def read_matrix(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as handle:
        rows = list(csv.reader(line for line in handle if line.strip() and not line.startswith("#")))
    spin = [float(t) for t in rows[0][1:]]
    reynolds = [float(r[0]) for r in rows[1:]]
    values = [[float(t) for t in r[1:]] for r in rows[1:]]
    return spin, reynolds, values


def points():
    with open(os.path.join(DATA, "windtunnel.csv"), encoding="utf-8") as handle:
        rows = csv.DictReader(line for line in handle if line.strip() and not line.startswith("#"))
        return [{k: (v if k == "source" else (float(v) if v else None)) for k, v in r.items()} for r in rows]


def column(spin, values, s):
    """Cells of the table at spin ratio s, linear between the two columns."""
    j = max(k for k in range(len(spin) - 1) if spin[k] <= s)
    t = (s - spin[j]) / (spin[j + 1] - spin[j])
    return [row[j] * (1 - t) + row[j + 1] * t for row in values]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", default=os.path.join(HERE, "..", "docs", "aero_curves.png"))
    args = parser.parse_args()
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot

    spin, reynolds, drag = read_matrix("aero_cd.csv")
    _, _, lift = read_matrix("aero_cl.csv")
    measured = points()
    bands = ((0.0, 0.03), (0.03, 0.125), (0.125, 0.25), (0.25, 0.4), (0.4, 0.7), (0.7, 1.0))
    colours = ("black", "tab:blue", "tab:green", "tab:orange", "tab:red", "tab:purple")
    markers = {"BH76": "o", "LTT17": "s", "L16": "D", "LKST18": "^", "LKS20": "v"}

    figure, (left, right) = pyplot.subplots(1, 2, figsize=(14, 6), constrained_layout=True)
    for (lo, hi), colour in zip(bands, colours):
        s = 0.0 if hi <= 0.03 else 0.5 * (lo + hi)
        left.plot(reynolds, column(spin, drag, s), color=colour, label=f"table, S = {s:.2f}")
        for p in measured:
            if p["cd"] is not None and lo <= p["s"] < hi + (1e-9 if hi == 1.0 else 0.0):
                left.scatter(p["re"], p["cd"], color=colour, marker=markers[p["source"]], s=28)
    for source, marker in markers.items():
        left.scatter([], [], color="grey", marker=marker, label=source)
    left.set_xscale("log")
    left.set_xlabel("Reynolds number")
    left.set_ylabel("drag coefficient CD")
    left.set_title("Drag along spin ratios (points coloured by the band of S around each curve)")
    left.legend(fontsize=8, ncol=2)
    left.grid(True, which="both", alpha=0.3)

    for re, colour in ((4.0e4, "tab:red"), (6.0e4, "tab:orange"), (1.0e5, "tab:green"),
                       (1.5e5, "tab:blue"), (2.4e5, "black")):
        i = min(range(len(reynolds)), key=lambda k: abs(reynolds[k] - re))
        right.plot(spin, lift[i], color=colour, label=f"table, Re {reynolds[i]:.3g}")
        for p in measured:
            if p["cl"] is not None and abs(p["re"] - re) / re < 0.2:
                right.scatter(p["s"], p["cl"], color=colour, marker=markers[p["source"]], s=28)
    quadratic = [s / 100.0 for s in range(0, 33)]
    right.plot(quadratic, [1.99 * s - 3.25 * s * s for s in quadratic], ":", color="grey",
               label="LKST18 fit 1.99 S - 3.25 S^2")
    right.set_xlabel("spin ratio S = r w / V")
    right.set_ylabel("lift coefficient CL")
    right.set_title("Lift against spin ratio (points within 20 % of each curve's Re)")
    right.legend(fontsize=8)
    right.grid(True, alpha=0.3)
    figure.savefig(args.output, dpi=90)
    print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
