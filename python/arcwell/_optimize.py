from __future__ import annotations

import dataclasses
from typing import Literal

from . import _arcwell
from ._shot import INPUTS, PrecisionName, Result, UnitsName
from ._tables import FilePath, Tables, resolve

Range = tuple[float, float]


@dataclasses.dataclass(frozen=True)
class Bound:
    """A bound or window edge the optimum lies on: past it the shot goes farther."""
    name: str   # "launch", "spin", "spin-axis", "landing-angle", "apex-height"
    end: str    # "low" or "high"
    limit: float


@dataclasses.dataclass(frozen=True)
class Optimum:
    """The launch and spin that carry (or roll) farthest within the ranges given.

    launch deg; spin rpm (back spin, or total spin with a target line);
    spin_axis deg (0 without a target line); value the objective's distance
    (yd | m); result the optimum's shot, as arcwell.simulate gives it;
    neighbourhood the distance lost one step away each way (launch_step
    deg, spin_step rpm; NaN beyond the model's limits); bounds those the
    optimum lies on; feasible False when no shot met every window (result is
    then the nearest miss); shots how many were simulated.
    """
    launch: float
    spin: float
    spin_axis: float
    value: float
    result: Result
    neighbourhood: dict[str, float]
    bounds: tuple[Bound, ...]
    feasible: bool
    shots: int

    @property
    def on_bound(self) -> bool:
        return bool(self.bounds)


_LAUNCH = ("launch", "back_spin", "side_spin", "total_spin", "spin_axis")


def optimize(*, ball_speed: float, objective: Literal["carry", "total"] = "carry",
             launch: Range = (4.0, 30.0), spin: Range = (1000.0, 10000.0),
             landing_angle: Range | None = None, apex_height: Range | None = None,
             target_offline: float | None = None, spin_axis: Range = (-30.0, 30.0),
             max_shots: int = 400, units: UnitsName = "imperial",
             precision: PrecisionName = "fast", tables: Tables | FilePath | None = None,
             **conditions) -> Optimum:
    """The launch angle and spin that maximise carry (or total) at a ball speed.

    launch and spin are (low, high) ranges to search (deg, rpm);
    landing_angle (deg) and apex_height (yd | m) optional windows the shot
    must meet. With target_offline (yd | m right of the target line, 0 on
    it) the spin axis is fitted too, within spin_axis (deg), and spin is the
    total spin. The other keywords are the conditions of arcwell.simulate
    (direction, temperature, pressure, ..., surface). The search is NLopt's
    DIRECT-L then COBYLA, a few hundred shots in the fast precision; the
    interpreter lock is released while it runs.

    Raises arcwell.InvalidInput for a range that is not one, and the errors
    of arcwell.simulate for a ball speed or conditions the model refuses.
    """
    for name in conditions:
        if name not in INPUTS or name in _LAUNCH or name in ("ball_speed", "units", "precision"):
            raise TypeError(f"optimize() got an unexpected keyword argument {name!r}")
    given = {name: value for name, value in conditions.items() if value is not None}
    given = {name: value if INPUTS[name]["text"] else float(value) for name, value in given.items()}
    given["ball_speed"] = float(ball_speed)
    pair = lambda r: None if r is None else (float(r[0]), float(r[1]))  # noqa: E731
    native = _arcwell.optimize(resolve(tables)._native, given, units, precision, objective,
                               pair(launch), pair(spin), pair(landing_angle), pair(apex_height),
                               None if target_offline is None else float(target_offline),
                               pair(spin_axis), int(max_shots))
    inputs = {**given, **native["inputs"]}
    return Optimum(
        launch=native["launch"], spin=native["spin"], spin_axis=native["spin_axis"],
        value=native["value"], result=Result(native["result"], inputs, units, precision),
        neighbourhood=dict(native["neighbourhood"]),
        bounds=tuple(Bound(*b) for b in native["bounds"]), feasible=native["feasible"],
        shots=native["shots"])
