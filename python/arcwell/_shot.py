from __future__ import annotations

import collections
from typing import Literal

import numpy

from . import _arcwell
from ._tables import FilePath, Tables, resolve

UnitsName = Literal["imperial", "metric"]
PrecisionName = Literal["exact", "fast", "reference"]

# The inputs of the public model, by keyword, as the library describes them.
INPUTS = {entry["keyword"]: entry for entry in _arcwell.INPUTS}
# Keywords of simulate() that are call settings rather than inputs of a shot.
_SETTINGS = ("units", "precision")


class Summary(collections.namedtuple("Summary", _arcwell.SUMMARY_FIELDS)):
    """The 37 summary values of a shot under the core's own names and in its
    units, in the C interface's order: summary.carryDist, summary[5],
    summary.to_dict(). Yards, mph, degrees, rpm, seconds; slideX in metres;
    y085 left positive."""

    __slots__ = ()

    def to_dict(self) -> dict[str, float]:
        return dict(zip(self._fields, self))


class _Arrays:
    fields: tuple[str, ...] = ()

    def __init__(self, arrays):
        for name in self.fields:
            setattr(self, name, arrays[name])

    def __len__(self) -> int:
        return len(self.t)

    def to_dict(self) -> dict[str, numpy.ndarray]:
        return {name: getattr(self, name) for name in self.fields}

    def to_frame(self):
        """The path as a pandas DataFrame, one row per sample."""
        import pandas
        return pandas.DataFrame(self.to_dict())

    def __repr__(self) -> str:
        return f"<arcwell.{type(self).__name__} of {len(self)} samples>"


class Path(_Arrays):
    """The path from launch to rest in the result's units, one numpy array per
    quantity and one element per sample: t (s since launch); x downrange, y
    offline (right positive, like every offline value) and z height (yd or
    m); speed over ground (mph or m/s); spin (rpm); phase ("flight" for the
    launch flight, "hop" or "roll"); hop (n for hop n, else 0)."""

    fields = ("t", "x", "y", "z", "speed", "spin", "phase", "hop")

    def __init__(self, arrays):
        arrays = dict(arrays, phase=numpy.asarray(arrays["phase"], dtype=str))
        super().__init__(arrays)


class RawPath(_Arrays):
    """The path as the core computes it: t in s; x, y, z in yd with y to the
    left; every other quantity in SI units (velocities m/s, accelerations
    m/s^2, spin rad/s)."""

    fields = tuple(_arcwell.PATH_FIELDS)


class Result:
    """One simulated shot, named as golfers name it, in `units` (imperial: yd,
    mph; metric: m, m/s); angles in degrees, spin in rpm, times in s.

    carry, total: downrange to the first landing and to rest.
    carry_offline, total_offline: offline there, right positive.
    apex_height, apex_distance: the highest point and how far downrange.
    landing_angle (below the horizontal), landing_speed, landing_spin: at the
    first landing. hang_time: launch to first landing. hops: bounces before
    the roll. roll: along the roll. run: total - carry.

    The conditions used: pressure_source ("station", "sea-level" or
    "standard-atmosphere"), station_pressure (inHg or hPa), air_density
    (kg/m^3), surface_id and surface_name.

    path (a Path, in `units`), summary (the 37 values under their own names,
    in the core's units), raw_path (the core's path), aero_angle (rad),
    inputs (the keywords given), units, precision.
    """

    carry: float
    total: float
    carry_offline: float
    total_offline: float
    apex_height: float
    apex_distance: float
    landing_angle: float
    landing_speed: float
    landing_spin: float
    hang_time: float
    hops: int
    roll: float
    run: float
    pressure_source: str
    station_pressure: float
    air_density: float
    surface_id: int
    surface_name: str
    path: Path
    summary: Summary
    raw_path: RawPath
    aero_angle: float
    inputs: dict[str, object]
    units: str
    precision: str

    def __init__(self, native: dict, inputs: dict[str, object], units: str, precision: str):
        for name in _arcwell.RESULT_FIELDS + ("surface_name", "pressure_source"):
            setattr(self, name, native[name])
        self.path = Path(native["path"])
        self.summary = Summary(*native["summary"])
        self.raw_path = RawPath(native["raw_path"])
        self.aero_angle = native["aero_angle"]
        self.inputs = inputs
        self.units = units
        self.precision = precision

    def to_dict(self) -> dict[str, object]:
        """The named results and the conditions used, without the paths."""
        names = _arcwell.RESULT_FIELDS + ("surface_name", "pressure_source")
        return {name: getattr(self, name) for name in names}

    def __repr__(self) -> str:
        unit = "m" if self.units == "metric" else "yd"
        return (f"<arcwell.Result carry {self.carry:.1f} {unit}, total {self.total:.1f} {unit}, "
                f"apex {self.apex_height:.1f} {unit}>")


def simulate(*, ball_speed: float, launch: float, direction: float | None = None,
             back_spin: float | None = None, side_spin: float | None = None,
             total_spin: float | None = None, spin_axis: float | None = None,
             temperature: float | None = None, pressure: float | None = None,
             sea_level_pressure: float | None = None, humidity: float | None = None,
             altitude: float | None = None, latitude: float | None = None,
             wind_speed: float | None = None, wind_from: float | None = None,
             surface: str | int | None = None, units: UnitsName = "imperial",
             precision: PrecisionName = "fast",
             tables: Tables | FilePath | None = None) -> Result:
    """Simulates one shot from launch to rest and returns a Result.

    Units (imperial by default, or units="metric" for every input and
    output): ball_speed mph | m/s, above 0 and at most 200 mph; launch deg
    above the horizontal, -90..90; direction deg, right positive, -90..90
    (default 0). Spin, exactly one form: back_spin rpm (at most 11000 in
    magnitude) with side_spin rpm (positive curves right, default 0); or
    total_spin rpm with spin_axis deg (positive tilted right). temperature
    deg F | deg C (default 59 F, 15 C); pressure inHg | hPa, the station
    pressure (the barometer's local reading), or sea_level_pressure (the
    altimeter setting weather reports give), at most one; with neither the
    air is the standard atmosphere at the altitude; humidity % (default 50);
    altitude ft | m (default 0); latitude deg (default 40); wind_speed
    mph | m/s at 33 ft (10 m) (default 0); wind_from deg (0 into the
    golfer's face, 90 from the right, 180 from behind; default 0); surface a
    name ("firm-fairway", the default) or an id (Tables.surfaces lists
    them). precision: "fast" (the default: carry and total within 0.01 yd
    of "reference" on 99.9 % of random shots, at under a third of exact's time),
    "exact" (the C interface's arithmetic to the bit) or "reference" (the
    converged answer, at about exact's cost); the
    result's precision says which made it. tables: a Tables, a directory holding the data files, or
    None for the installed data.

    Raises arcwell.OutOfRange for a value outside its limits and
    arcwell.InvalidInput for a broken rule (no spin, both spin forms, two
    pressures, an unknown surface); both are ValueErrors, with a message
    that names the input, and the C core's report in their `report`
    attribute. arcwell.Error for any other failure. The interpreter lock is
    released while the shot runs.
    """
    arguments = dict(locals())
    # None means "not given", which the launch values cannot be: missing, as
    # on the command line, instead of a shot at the model's zero
    for name in ("ball_speed", "launch"):
        if arguments[name] is None:
            unit = INPUTS[name]["unit_metric" if units == "metric" else "unit_imperial"]
            raise _arcwell.InvalidInput(f"missing {name} ({unit})")
    given = {name: value for name, value in arguments.items()
             if name in INPUTS and name not in _SETTINGS and value is not None}
    if surface is not None and (isinstance(surface, bool)
                                or not isinstance(surface, (str, int, float, numpy.integer))):
        raise TypeError(f"surface must be a name or an id, not {surface!r}")
    # float() here gives the usual TypeError or ValueError for a value that
    # is not a number.
    given = {name: value if INPUTS[name]["text"] else float(value)
             for name, value in given.items()}
    native = _arcwell.simulate(resolve(tables)._native, given, units, precision)
    return Result(native, given, units, precision)
