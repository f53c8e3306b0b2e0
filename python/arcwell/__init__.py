"""Golf shots from launch to rest, at native speed, with the numbers in numpy.

    import arcwell
    shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0)
    shot.carry, shot.total, shot.apex_height     # yd
    shot.path.x, shot.path.z                     # numpy arrays, yd

    frame = arcwell.simulate_many(table)   # a DataFrame of shots, on all cores
    best = arcwell.optimize(ball_speed=160.0, launch=(8, 18))  # the longest launch and spin
    arcwell.plot([shot])                   # side and top views
    arcwell.dask.simulate(ddf)             # the same over a Dask DataFrame

Inputs and outputs are imperial by default (mph, yd, ft, deg F, inHg) and
metric with units="metric" (m/s, m, deg C, hPa); angles are degrees, spin
rpm, times seconds. Offline values are right positive. The names, units,
defaults and limits are those of the library's public model (arcwell.INPUTS).
"""

from ._arcwell import RESULT_FIELDS, SCHEMA_VERSION, Error, InvalidInput, OutOfRange
from ._batch import simulate_many
from ._config import VERSION as __version__
from ._open_connect import from_open_connect
from ._optimize import Bound, Optimum, optimize
from ._plot import plot
from ._shot import INPUTS, Path, RawPath, Result, Summary, simulate
from ._tables import Surface, Tables, installed_data_directory

# Shown as arcwell.Error in tracebacks, where users catch them.
for _type in (Error, InvalidInput, OutOfRange):
    _type.__module__ = __name__
del _type

__all__ = ["__version__", "Bound", "Error", "INPUTS", "InvalidInput", "Optimum", "OutOfRange",
           "Path", "RawPath", "RESULT_FIELDS", "Result", "SCHEMA_VERSION", "Summary", "Surface",
           "Tables", "from_open_connect", "installed_data_directory", "optimize", "plot",
           "simulate", "simulate_many"]


def __getattr__(name: str):
    # arcwell.dask imports dask, which most users of a single shot never need.
    if name == "dask":
        import importlib
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
