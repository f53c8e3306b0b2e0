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
                  precision: PrecisionName = "fast", summary: bool = False) -> pandas.DataFrame:
    """Simulates one shot per row of `table` on native threads and returns a
    DataFrame: the table's columns, then the named results and conditions of
    each shot (columns named as Result's attributes: carry, total,
    carry_offline, ..., station_pressure, air_density, surface_id), with
    summary=True the 37 summary values as well (named as Summary's fields),
    then `error`: None for a completed shot, the message (as the exception
    simulate() raises would carry it) for a row that failed, whose values are
    NaN. Rows keep their order and index.

    table: a pandas DataFrame or a dict of equal-length arrays, one shot per
    row, with columns named like simulate()'s keywords (ball_speed) or like
    the command line's flags (ball-speed), in `units`; `ball_speed` and
    `launch` are required, a missing input takes simulate()'s default, other
    columns are carried through untouched. `surface` holds names or ids.
    jobs: native threads, all available cores by default. tables, units,
    precision: as for simulate(). The result does not depend on jobs.

    Raises arcwell.InvalidInput when the columns break a rule whatever their
    values (no spin column, both spin forms, both pressures).
    """
    import pandas

    frame = table if isinstance(table, pandas.DataFrame) else pandas.DataFrame(table)
    names = check_columns(frame)
    if jobs is None:
        jobs = available_cores()
    if int(jobs) < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    native = resolve(tables)._native
    values, failed = _run(native, frame, names, min(int(jobs), max(1, len(frame))), units,
                          precision)
    return _result(frame, values, failed, summary)


def input_columns(frame) -> dict[str, str]:
    """The table's input columns: keyword -> column name. A column is named
    like simulate()'s keyword (ball_speed) or like the command line's flag
    (ball-speed), so one CSV serves both."""
    found = {}
    for name in COLUMN_INPUTS:
        spellings = [c for c in dict.fromkeys((name, INPUTS[name]["flag"]))
                     if c in frame.columns]
        if len(spellings) == 2:
            raise ValueError(f"the table has both a {spellings[0]} and a {spellings[1]} column")
        if spellings:
            found[name] = spellings[0]
    return found


def check_columns(frame) -> dict[str, str]:
    columns = input_columns(frame)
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


def _run(native, frame: pandas.DataFrame, names: dict[str, str], jobs: int, units: str,
         precision: str):
    columns = {}
    surfaces = None
    for name, column in names.items():
        if name == "surface":
            surfaces = _surfaces(frame[column].tolist())
        else:
            # Missing values (NaN, pandas.NA) become NaN, which fails its
            # row as out of range rather than the whole table.
            columns[name] = frame[column].to_numpy(dtype=numpy.float64, na_value=numpy.nan)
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
