from __future__ import annotations

import os
from typing import TYPE_CHECKING, Mapping

import numpy

from . import _arcwell
from ._shot import _SETTINGS, INPUTS, PrecisionName, UnitsName
from ._tables import FilePath, Tables, resolve

if TYPE_CHECKING:
    import pandas

RESULT_FIELDS = _arcwell.RESULT_FIELDS
SUMMARY_FIELDS = _arcwell.SUMMARY_FIELDS
# The inputs a table may hold as columns.
COLUMN_INPUTS = tuple(name for name in INPUTS if name not in _SETTINGS)


def available_cores() -> int:
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def simulate_many(table: pandas.DataFrame | Mapping[str, object], jobs: int | None = None,
                  tables: Tables | FilePath | None = None, *, units: UnitsName = "imperial",
                  precision: PrecisionName = "fast", summary: bool = False,
                  columns: Mapping[str, str] | None = None) -> pandas.DataFrame:
    """Simulates one shot per row of `table` on native threads and returns a
    DataFrame: the table's columns, then the named results and conditions of
    each shot (columns named as Result's attributes: carry, total,
    carry_offline, ..., station_pressure, air_density, surface_id), with
    summary=True the 37 summary values as well (named as Summary's fields),
    then `error`: None for a completed shot, the message (as the exception
    simulate() raises would carry it) for a row that failed, whose values are
    NaN. Rows keep their order and index.

    table: a pandas DataFrame or a dict of equal-length arrays, one shot per
    row, with columns named like simulate()'s keywords (ball_speed), like
    the command line's flags (ball-speed) or as launch-monitor exports name
    them ("Ball Speed (mph)", "Launch Angle (°)", "Total Spin (RPM)", ...,
    the same table as `arcwell batch` reads), in `units` unless a header
    states its own unit in brackets; `ball_speed` and `launch` are required,
    a missing input takes simulate()'s default, other columns are carried
    through untouched. `surface` holds names or ids. An export's spin in
    both forms is read as total spin and axis.
    jobs: native threads, all available cores by default. tables, units,
    precision: as for simulate(). The result does not depend on jobs.
    columns: the inputs of columns no alias knows, {"Ball Vel": "ball_speed"}.

    Raises arcwell.InvalidInput when the columns break a rule whatever their
    values (no spin column, both spin forms, both pressures).
    """
    import pandas

    frame = table if isinstance(table, pandas.DataFrame) else pandas.DataFrame(table)
    names = check_columns(frame, columns)
    if jobs is None:
        jobs = available_cores()
    if int(jobs) < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    native = resolve(tables)._native
    values, failed = _run(native, frame, names, min(int(jobs), max(1, len(frame))), units,
                          precision)
    return _result(frame, values, failed, summary)


class _Column(tuple):
    """A table column read as an input: its name, and the units (None: the
    run's) and scale its header states."""
    __slots__ = ()

    def __new__(cls, name, units=None, scale=1.0):
        return super().__new__(cls, (name, units, scale))


def input_columns(frame, mapping: Mapping[str, str] | None = None) -> dict[str, _Column]:
    """The table's input columns: keyword -> column. A column is named like
    simulate()'s keyword (ball_speed), like the command line's flag
    (ball-speed) or as an export names it (Ball Speed (mph)), so one CSV
    serves the program and the package."""
    found, alias = {}, False
    pairs = [(str(k), str(v)) for k, v in (mapping or {}).items()]
    for column in frame.columns:
        read = _arcwell.input_column(str(column), pairs)
        if read is None or read[0] not in COLUMN_INPUTS:
            continue
        name, units, scale, named_as_export = read
        if name in found:
            raise ValueError(f"the table has both a {found[name][0]} and a {column} column")
        found[name] = _Column(column, units, scale)
        alias = alias or named_as_export
    spin_forms = ("back_spin" in found or "side_spin" in found) and (
        "total_spin" in found or "spin_axis" in found)
    if alias and spin_forms:
        # an export gives both: the total with its axis, as the program reads it
        keep_total = "total_spin" in found and ("spin_axis" in found or "back_spin" not in found)
        for name in (("back_spin", "side_spin") if keep_total else ("total_spin", "spin_axis")):
            found.pop(name, None)
    return found


def check_columns(frame, mapping: Mapping[str, str] | None = None) -> dict[str, _Column]:
    columns = input_columns(frame, mapping)
    for required in ("ball_speed", "launch"):
        if required not in columns:
            raise ValueError(f"the table has no {required} (or {INPUTS[required]['flag']}) "
                             "column; inputs are named like simulate()'s keywords: "
                             + ", ".join(COLUMN_INPUTS))
    clash = [name for name in result_columns(True) if name in frame.columns]
    if clash:
        raise ValueError("the table already has result columns: " + ", ".join(clash))
    return columns


def result_columns(summary: bool) -> list[str]:
    return list(RESULT_FIELDS) + (list(SUMMARY_FIELDS) if summary else []) + ["error"]


def _surfaces(column) -> list[str]:
    """A surface column as the texts the model reads: names as they are,
    whole numbers as ids ("5"), anything else as written."""
    texts = []
    for value in column:
        if isinstance(value, str):
            texts.append(value)
        elif isinstance(value, (int, numpy.integer)) and not isinstance(value, bool):
            texts.append(str(int(value)))
        else:
            number = float(value)
            texts.append(str(int(number)) if number.is_integer() else repr(number))
    return texts


def _run(native, frame: pandas.DataFrame, names: dict[str, _Column], jobs: int, units: str,
         precision: str):
    columns = {}
    surfaces = None
    for name, (column, stated, scale) in names.items():
        if name == "surface":
            surfaces = _surfaces(frame[column].tolist())
        else:
            # Missing values (NaN, pandas.NA) become NaN, which fails its
            # row as out of range rather than the whole table.
            values = frame[column].to_numpy(dtype=numpy.float64, na_value=numpy.nan)
            if stated is not None:
                values = _arcwell.converted_column(values, name, scale, stated, units)
            columns[name] = values
    return _arcwell.simulate_many(native, columns, surfaces, len(frame), jobs, units, precision)


def _result(frame, values, failed, summary: bool):
    import pandas

    width = len(RESULT_FIELDS) + (len(SUMMARY_FIELDS) if summary else 0)
    results = pandas.DataFrame(values[:, :width], columns=result_columns(summary)[:-1])
    results["hops"] = results["hops"].astype("Int64")
    results["surface_id"] = results["surface_id"].astype("Int64")
    errors = numpy.full(len(frame), None, dtype=object)
    for row, text in failed:
        errors[row] = text
    results["error"] = errors
    # Side by side by position: an index with repeated labels must not be
    # aligned.
    joined = pandas.concat([frame.reset_index(drop=True), results], axis=1)
    joined.index = frame.index
    return joined


def empty_result(frame: pandas.DataFrame, summary: bool = False) -> pandas.DataFrame:
    """The columns and types simulate_many gives for `frame`, without rows."""
    head = frame.iloc[:0]
    width = len(RESULT_FIELDS) + len(SUMMARY_FIELDS)
    return _result(head, numpy.empty((0, width)), [], summary)
