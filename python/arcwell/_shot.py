import collections

from . import _arcwell
from ._tables import resolve


class Summary(collections.namedtuple("Summary", _arcwell.SUMMARY_FIELDS)):
    """The 37 summary values of a shot, by name and in the C interface's order:
    summary.carryDist, summary[5], summary.to_dict(). Units as in the C++ API
    (yards, mph, degrees, rpm; slideX in metres)."""

    __slots__ = ()

    def to_dict(self):
        return dict(zip(self._fields, self))


class Path:
    """The path from launch to rest: one numpy array per quantity, one element
    per sample (t in s; x, y, z in yd; every other quantity in SI units)."""

    fields = _arcwell.PATH_FIELDS

    def __init__(self, arrays):
        for name in self.fields:
            setattr(self, name, arrays[name])

    def __len__(self):
        return len(self.t)

    def to_dict(self):
        return {name: getattr(self, name) for name in self.fields}

    def to_frame(self):
        """The path as a pandas DataFrame, one row per sample."""
        import pandas
        return pandas.DataFrame(self.to_dict())

    def __repr__(self):
        return f"<arcwell.Path of {len(self)} samples>"


class Shot:
    """One simulated shot: `summary` (a Summary), `path` (a Path), `aero_angle`
    (rad, orientation of the aero table of the launch flight) and `inputs`, the
    keyword values it was simulated with."""

    def __init__(self, summary, path, aero_angle, inputs):
        self.summary = summary
        self.path = path
        self.aero_angle = aero_angle
        self.inputs = inputs

    def __repr__(self):
        s = self.summary
        return (f"<arcwell.Shot carry {s.carryDist:.1f} yd, total {s.totalDist:.1f} yd, "
                f"apex {s.apexHt:.1f} yd>")


def simulate(*, ball_speed=0.0, launch=0.0, direction=0.0, back_spin=None, side_spin=None,
             total_spin=None, spin_axis=None, temperature=59.0, pressure=29.92, humidity=50.0,
             altitude=0.0, latitude=40.0, wind_speed=0.0, wind_from=0.0, surface=5,
             tables=None):
    """Simulates one shot from launch to rest and returns a Shot.

    ball_speed mph; launch deg above the horizontal; direction deg, positive to
    the right; back_spin rpm; side_spin rpm, positive curves right. Or, in the
    form launch monitors report, total_spin rpm with spin_axis deg (positive
    tilted right) instead of back_spin and side_spin. temperature deg F;
    pressure inHg, the station pressure (not the sea-level value); humidity %;
    altitude ft; latitude deg; wind_speed mph at 33 ft; wind_from deg clockwise
    from the target line (0 into the golfer's face, 90 from the right);
    surface: a ground row id. tables: a Tables, a directory holding the data
    files, or None for the installed data.

    Raises arcwell.OutOfRange for a ball speed above 200 mph, back spin above
    11000 rpm in magnitude or an input that is not finite, arcwell.Error with
    the report text for any other failure, ValueError for mixed spin forms.
    The interpreter lock is released while the shot runs.
    """
    inputs = {"ball_speed": ball_speed, "launch": launch, "direction": direction,
              "back_spin": back_spin, "side_spin": side_spin, "total_spin": total_spin,
              "spin_axis": spin_axis, "temperature": temperature, "pressure": pressure,
              "humidity": humidity, "altitude": altitude, "latitude": latitude,
              "wind_speed": wind_speed, "wind_from": wind_from, "surface": surface}
    # float() here gives the usual TypeError or ValueError for a value that
    # is not a number.
    given = {name: float(value) for name, value in inputs.items() if value is not None}
    summary, path, aero_angle = _arcwell.simulate(resolve(tables)._native, given)
    return Shot(Summary(*summary), Path(path), aero_angle, given)
