"""Which launch angle and back spin carry a drive farthest at one ball speed?

Sweeps launch angle and back spin on every core, prints the carry-maximising
pair, and saves a picture: carry over the sweep, and the best shot's flight
beside the same launch with less and with more spin.

    .venv/bin/python examples/launch_sweep.py --ball-speed 160 --output launch_sweep.png

The data files are the installed ones unless --data names a directory holding
aero.bin and grnd.bin.
"""

import argparse

import numpy

import arcwell


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ball-speed", type=float, default=160.0, help="mph (default 160)")
    parser.add_argument("--launch", type=float, nargs=3, default=(6.0, 24.0, 0.5),
                        metavar=("FROM", "TO", "STEP"), help="deg (default 6 24 0.5)")
    parser.add_argument("--spin", type=float, nargs=3, default=(1500.0, 5000.0, 100.0),
                        metavar=("FROM", "TO", "STEP"), help="rpm (default 1500 5000 100)")
    parser.add_argument("--data", help="directory with aero.bin and grnd.bin")
    parser.add_argument("--output", default="launch_sweep.png", help="picture to write")
    return parser.parse_args()


def steps(start, stop, step):
    # Whole steps, so that the end is reached without rounding drift.
    return start + step * numpy.arange(int(round((stop - start) / step)) + 1)


def main():
    args = arguments()
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot
    import pandas

    tables = arcwell.Tables(args.data) if args.data else arcwell.Tables()
    launches, spins = steps(*args.launch), steps(*args.spin)
    grid = pandas.DataFrame([(args.ball_speed, launch, spin) for launch in launches
                             for spin in spins], columns=["ball_speed", "launch", "back_spin"])
    results = arcwell.simulate_many(grid, tables=tables)
    done = results[results["error"].isna()]
    if done.empty:
        raise SystemExit("no shot of the sweep completed: " + results["error"].iloc[0])
    best = done.loc[done["carry"].idxmax()]
    print(f"{len(results)} shots at {args.ball_speed:.0f} mph, {len(results) - len(done)} failed")
    print(f"best carry {best.carry:.1f} yd at launch {best.launch:.1f} deg, back spin "
          f"{best.back_spin:.0f} rpm (apex {best.apex_height:.1f} yd, landing "
          f"{best.landing_angle:.1f} deg, total {best.total:.1f} yd)")

    figure = pyplot.figure(figsize=(14, 8), constrained_layout=True)
    cells = figure.add_gridspec(2, 2, width_ratios=(1, 1.6))
    sweep = figure.add_subplot(cells[:, 0])
    side = figure.add_subplot(cells[0, 1])
    top = figure.add_subplot(cells[1, 1], sharex=side)

    carry = results.pivot(index="back_spin", columns="launch", values="carry")
    filled = sweep.contourf(carry.columns, carry.index, carry.to_numpy(), levels=24,
                            cmap="viridis")
    sweep.contour(carry.columns, carry.index, carry.to_numpy(), levels=12, colors="white",
                  linewidths=0.4, alpha=0.6)
    sweep.plot(best.launch, best.back_spin, marker="*", markersize=16, color="white",
               markeredgecolor="black")
    sweep.set_xlabel("launch angle (deg)")
    sweep.set_ylabel("back spin (rpm)")
    sweep.set_title(f"carry at {args.ball_speed:.0f} mph (yd)")
    figure.colorbar(filled, ax=sweep, label="carry (yd)")

    shots = [arcwell.simulate(ball_speed=args.ball_speed, launch=best.launch, back_spin=spin,
                              tables=tables)
             for spin in dict.fromkeys((best.back_spin, spins[0], spins[-1]))]
    arcwell.plot(shots, ax=(side, top))
    side.set_title(f"best pair against the same launch with {spins[0]:.0f} and "
                   f"{spins[-1]:.0f} rpm")
    figure.savefig(args.output, dpi=110)
    print(f"picture: {args.output}")


if __name__ == "__main__":
    main()
