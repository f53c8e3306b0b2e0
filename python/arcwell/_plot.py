from __future__ import annotations

from typing import TYPE_CHECKING, Iterable

import numpy

if TYPE_CHECKING:
    from matplotlib.axes import Axes
    from matplotlib.figure import Figure

    from ._shot import Shot


def _landings(path) -> numpy.ndarray:
    """Indices of the samples where the ball meets the ground: the last of
    each flight (the next hop or the roll starts with a copy of it)."""
    phase, hop = path.phase, path.hop
    changes = (phase[1:] != phase[:-1]) | (hop[1:] != hop[:-1])
    return numpy.flatnonzero(changes)


def _label(shot) -> str:
    i = shot.inputs
    speed = "m/s" if shot.units == "metric" else "mph"
    distance = "m" if shot.units == "metric" else "yd"
    spin = (f"{i['total_spin']:.0f} rpm, axis {i['spin_axis']:.0f}°" if "total_spin" in i
            else f"{i.get('back_spin', 0.0):.0f} rpm")
    return (f"{i['ball_speed']:.0f} {speed}, {i['launch']:.1f}°, {spin}: "
            f"carry {shot.carry:.0f} {distance}, total {shot.total:.0f} {distance}")


def plot(shots: Shot | Iterable[Shot], ax: tuple[Axes, Axes] | None = None) -> Figure:
    """Side and top views of one shot or many, with matplotlib: downrange
    against height and against offline (right positive, shown below the
    target line as seen from above), in the shots' units (yd or m; give
    shots of one unit). Each shot is one line per view; circles mark where it meets
    the ground, a broad band its roll, a cross where it comes to rest.

    ax: None for a new figure, or a pair of axes (side view, top view).
    Returns the figure. matplotlib is imported only here.
    """
    import matplotlib.pyplot as pyplot
    from matplotlib.collections import LineCollection
    from matplotlib.lines import Line2D

    from ._shot import Result

    shots = [shots] if isinstance(shots, Result) else list(shots)
    if ax is None:
        figure, (side, top) = pyplot.subplots(2, 1, sharex=True, figsize=(10, 8),
                                              constrained_layout=True)
    else:
        side, top = ax
        figure = side.figure

    for k, shot in enumerate(shots):
        path = shot.path
        colour = f"C{k % 10}"
        landings = _landings(path)
        rolling = numpy.flatnonzero(path.phase == "roll")
        roll = int(rolling[0]) if len(rolling) else len(path)
        for view, height in ((side, path.z), (top, path.y)):
            view.plot(path.x, height, color=colour, linewidth=1.5,
                      label=_label(shot) if view is side else None)
            view.scatter(path.x[landings], height[landings], s=28, facecolors="none",
                         edgecolors=colour, zorder=3)
            if roll < len(path):
                band = numpy.column_stack((path.x[roll:], height[roll:]))
                view.add_collection(LineCollection([band], colors=colour, linewidths=6,
                                                   alpha=0.3, capstyle="round"))
            view.scatter(path.x[-1:], height[-1:], marker="x", s=40, color=colour, zorder=3)

    unit = "m" if shots and shots[0].units == "metric" else "yd"
    side.set_ylabel(f"height ({unit})")
    side.set_title("side view")
    top.set_xlabel(f"downrange ({unit})")
    top.set_ylabel(f"offline, right positive ({unit})")
    top.set_title("top view")
    for view in (side, top):
        view.grid(True, alpha=0.3)
    # Straight shots would otherwise show rounding noise magnified to the
    # full height of the view.
    low, high = top.get_ylim()
    if high - low < 4.0:
        middle = 0.5 * (low + high)
        top.set_ylim(middle - 2.0, middle + 2.0)
    top.invert_yaxis()  # right of the target line is below it, seen from above
    keys = [Line2D([], [], marker="o", linestyle="none", markerfacecolor="none",
                   markeredgecolor="0.3", label="meets the ground"),
            Line2D([], [], color="0.3", linewidth=6, alpha=0.3, label="roll"),
            Line2D([], [], marker="x", linestyle="none", color="0.3", label="rest")]
    handles, _ = side.get_legend_handles_labels()
    # Below the views, where it hides no path.
    top.legend(handles=handles + keys, fontsize="small", loc="upper center",
               bbox_to_anchor=(0.5, -0.2), ncol=2, frameon=False)
    return figure
