"""Which launch angle and back spin carry a drive farthest at one ball speed?

Asks the launch optimiser (arcwell.optimize) for the longest carry within the
launch and spin ranges given, says whether that optimum lies on a range's
end (then the range, not the ball, is what stops it) and what a degree or
200 rpm away from it costs, and saves a picture: carry over a sweep of the
same ranges with the optimum marked, and the optimum's flight beside the same
launch with less and with more spin.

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
    parser.add_argument("--launch", type=float, nargs=3, default=(6.0, 30.0, 0.5),
                        metavar=("FROM", "TO", "STEP"), help="deg (default 6 30 0.5)")
    parser.add_argument("--spin", type=float, nargs=3, default=(1000.0, 5000.0, 100.0),
                        metavar=("FROM", "TO", "STEP"), help="rpm (default 1000 5000 100)")
    parser.add_argument("--landing-angle", type=float, nargs=2, metavar=("LOW", "HIGH"),
                        help="a window the landing angle must lie in, deg")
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
    best = arcwell.optimize(ball_speed=args.ball_speed, launch=args.launch[:2],
                            spin=args.spin[:2], landing_angle=args.landing_angle,
                            tables=tables)
    shot = best.result
    print(f"longest carry at {args.ball_speed:.0f} mph ({best.shots} shots): {best.value:.1f} yd "
          f"at launch {best.launch:.1f} deg, back spin {best.spin:.0f} rpm (apex "
          f"{shot.apex_height:.1f} yd, landing {shot.landing_angle:.1f} deg, total "
          f"{shot.total:.1f} yd)")
    n = best.neighbourhood
    print(f"a step away costs: launch -1 deg {n['launch_down']:.1f} yd, +1 deg "
          f"{n['launch_up']:.1f} yd; spin -200 rpm {n['spin_down']:.1f} yd, +200 rpm "
          f"{n['spin_up']:.1f} yd")
    if not best.feasible:
        print("no shot met the landing angle window: this is the nearest miss")
    for bound in best.bounds:
        print(f"on a bound: {bound.name} at its {bound.end} end ({bound.limit:g}); the range, "
              f"not the ball, stops it there: widen it to go farther")
    if not best.bounds:
        print("inside every range")

    launches, spins = steps(*args.launch), steps(*args.spin)
    grid = pandas.DataFrame([(args.ball_speed, launch, spin) for launch in launches
                             for spin in spins], columns=["ball_speed", "launch", "back_spin"])
    results = arcwell.simulate_many(grid, tables=tables, precision="fast")
    failed = int(results["error"].notna().sum())
    print(f"picture: a sweep of {len(results)} shots, {failed} failed")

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
    sweep.plot(best.launch, best.spin, marker="*", markersize=16, color="white",
               markeredgecolor="black")
    sweep.set_xlabel("launch angle (deg)")
    sweep.set_ylabel("back spin (rpm)")
    where = "on a bound" if best.on_bound else "inside the ranges"
    sweep.set_title(f"carry at {args.ball_speed:.0f} mph (yd); optimum {where}")
    figure.colorbar(filled, ax=sweep, label="carry (yd)")

    shots = [arcwell.simulate(ball_speed=args.ball_speed, launch=best.launch, back_spin=spin,
                              precision="fast", tables=tables)
             for spin in dict.fromkeys((best.spin, spins[0], spins[-1]))]
    arcwell.plot(shots, ax=(side, top))
    side.set_title(f"the optimum against the same launch with {spins[0]:.0f} and "
                   f"{spins[-1]:.0f} rpm")
    figure.savefig(args.output, dpi=110)
    print(f"picture: {args.output}")


if __name__ == "__main__":
    main()
