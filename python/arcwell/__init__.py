"""Golf shots from launch to rest, at native speed, with the numbers in numpy.

    import arcwell
    shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0)
    shot.summary.carryDist          # yd
    shot.path.x, shot.path.z        # numpy arrays, yd

    frame = arcwell.simulate_many(table)   # a DataFrame of shots, on all cores
    arcwell.plot([shot])                   # side and top views
    arcwell.dask.simulate(ddf)             # the same over a Dask DataFrame

Units are those of the C++ API: mph, degrees, rpm, degrees Fahrenheit,
inches of mercury (the station pressure), percent, feet; paths hold positions
in yards, times in seconds, every other quantity in SI units. Axes: x
downrange, y to the left, z up.
"""

from ._arcwell import Error, OutOfRange
from ._config import VERSION as __version__
from ._batch import simulate_many
from ._plot import plot
from ._shot import Path, Shot, Summary, simulate
from ._tables import Tables

# Shown as arcwell.Error in tracebacks, where users catch them.
Error.__module__ = __name__
OutOfRange.__module__ = __name__

__all__ = ["__version__", "Error", "OutOfRange", "Path", "Shot", "Summary", "Tables", "plot", "simulate",
           "simulate_many"]


def __getattr__(name: str):
    # arcwell.dask imports dask, which most users of a single shot never need.
    if name == "dask":
        import importlib
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
