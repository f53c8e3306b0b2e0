from __future__ import annotations

from typing import TYPE_CHECKING, Iterable

import numpy

if TYPE_CHECKING:
    from matplotlib.axes import Axes
    from matplotlib.figure import Figure

    from ._shot import Shot


# yd: a flight ends on the ground to within rounding (a few 1e-18 yd seen),
# while the first sample of a hop is already microns up.
_GROUND = 1e-9


def _landings(path):
    """Indices of the samples where a flight meets the ground."""
    on_ground = path.z <= _GROUND
    return numpy.flatnonzero(on_ground[1:] & ~on_ground[:-1]) + 1


def _roll_start(path):
    """Index of the sample where the roll begins: the roll is the trailing run
    of samples on the ground without aerodynamic forces, and begins at the
    landing before it. len(path) when the shot has no roll."""
    rolling = (path.z <= _GROUND) & (path.cl == 0.0) & (path.cd == 0.0)
    moving = numpy.flatnonzero(~rolling)
    if len(moving) == len(path) or len(moving) == 0:
        return len(path)
    return int(moving[-1])


def _label(shot):
    i = shot.inputs
    spin = (f"{i['total_spin']:.0f} rpm, axis {i['spin_axis']:.0f}°" if "total_spin" in i
            else f"{i.get('back_spin', 0.0):.0f} rpm")
    s = shot.summary
    return (f"{i['ball_speed']:.0f} mph, {i['launch']:.1f}°, {spin}: "
            f"carry {s.carryDist:.0f} yd, total {s.totalDist:.0f} yd")


def plot(shots: Shot | Iterable[Shot], ax: tuple[Axes, Axes] | None = None) -> Figure:
    """Side and top views of one shot or many, with matplotlib: downrange
    against height and against offline (left up, as seen from above), yards
    on every axis. Each shot is one line per view; circles mark where it meets
    the ground, a broad band its roll, a cross where it comes to rest.

    ax: None for a new figure, or a pair of axes (side view, top view).
    Returns the figure. matplotlib is imported only here.
    """
    import matplotlib.pyplot as pyplot
    from matplotlib.collections import LineCollection
    from matplotlib.lines import Line2D

    from ._shot import Shot

    shots = [shots] if isinstance(shots, Shot) else list(shots)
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
        roll = _roll_start(path)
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

    side.set_ylabel("height (yd)")
    side.set_title("side view")
    top.set_xlabel("downrange (yd)")
    top.set_ylabel("offline, left up (yd)")
    top.set_title("top view")
    for view in (side, top):
        view.grid(True, alpha=0.3)
    # Straight shots would otherwise show rounding noise magnified to the
    # full height of the view.
    low, high = top.get_ylim()
    if high - low < 4.0:
        middle = 0.5 * (low + high)
        top.set_ylim(middle - 2.0, middle + 2.0)
    keys = [Line2D([], [], marker="o", linestyle="none", markerfacecolor="none",
                   markeredgecolor="0.3", label="meets the ground"),
            Line2D([], [], color="0.3", linewidth=6, alpha=0.3, label="roll"),
            Line2D([], [], marker="x", linestyle="none", color="0.3", label="rest")]
    handles, _ = side.get_legend_handles_labels()
    # Below the views, where it hides no path.
    top.legend(handles=handles + keys, fontsize="small", loc="upper center",
               bbox_to_anchor=(0.5, -0.2), ncol=2, frameon=False)
    return figure
