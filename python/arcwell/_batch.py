from __future__ import annotations

import os
from typing import TYPE_CHECKING, Mapping

import numpy

from . import _arcwell
from ._tables import FilePath, Tables, resolve

if TYPE_CHECKING:
    import pandas

INPUTS = _arcwell.INPUTS
SUMMARY_FIELDS = _arcwell.SUMMARY_FIELDS


def available_cores() -> int:
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def simulate_many(table: pandas.DataFrame | Mapping[str, object], jobs: int | None = None,
                  tables: Tables | FilePath | None = None) -> pandas.DataFrame:
    """Simulates one shot per row of `table` on native threads and returns a
    DataFrame: the table's columns, then every summary value (columns named as
    Summary's fields), then `error`: None for a completed shot, the report
    text (as arcwell.Error would carry it) for a row that failed, whose summary
    values are NaN. Rows keep their order and index.

    table: a pandas DataFrame or a dict of equal-length arrays, one shot per
    row, with columns named like simulate()'s keywords (ball_speed) or like
    the command line's flags (ball-speed), in simulate()'s units; `ball_speed`
    is required, a missing input takes simulate()'s default, other columns are
    carried through untouched. jobs: native threads, all available cores by
    default. tables: as for simulate(). The result does not depend on jobs.
    """
    import pandas

    frame = table if isinstance(table, pandas.DataFrame) else pandas.DataFrame(table)
    names = check_columns(frame)
    if jobs is None:
        jobs = available_cores()
    if int(jobs) < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    native = resolve(tables)._native
    summaries, failed = _run(native, frame, names, min(int(jobs), max(1, len(frame))))
    return _result(frame, summaries, failed)


def input_columns(frame) -> dict[str, str]:
    """The table's input columns: keyword -> column name. A column is named
    like simulate()'s keyword (ball_speed) or like the command line's flag
    (ball-speed), so one CSV serves both."""
    found = {}
    for name in INPUTS:
        spellings = [c for c in dict.fromkeys((name, name.replace("_", "-")))
                     if c in frame.columns]
        if len(spellings) == 2:
            raise ValueError(f"the table has both a {spellings[0]} and a {spellings[1]} column")
        if spellings:
            found[name] = spellings[0]
    return found


def check_columns(frame) -> dict[str, str]:
    columns = input_columns(frame)
    if "ball_speed" not in columns:
        raise ValueError("the table has no ball_speed (or ball-speed) column; inputs are "
                         "named like simulate()'s keywords: " + ", ".join(INPUTS))
    clash = [name for name in list(SUMMARY_FIELDS) + ["error"] if name in frame.columns]
    if clash:
        raise ValueError("the table already has result columns: " + ", ".join(clash))
    return columns


def _run(native, frame: pandas.DataFrame, names: dict[str, str], jobs: int):
    columns = {}
    for name, column in names.items():
        # Missing values (NaN, pandas.NA) become NaN, which fails its row as
        # out of range rather than the whole table.
        columns[name] = frame[column].to_numpy(dtype=numpy.float64, na_value=numpy.nan)
    return _arcwell.simulate_many(native, columns, len(frame), jobs)


def _result(frame, summaries, failed):
    import pandas

    results = pandas.DataFrame(summaries, columns=list(SUMMARY_FIELDS))
    errors = numpy.full(len(frame), None, dtype=object)
    for row, text in failed:
        errors[row] = text
    results["error"] = errors
    # Side by side by position: an index with repeated labels must not be
    # aligned.
    joined = pandas.concat([frame.reset_index(drop=True), results], axis=1)
    joined.index = frame.index
    return joined


def empty_result(frame: pandas.DataFrame) -> pandas.DataFrame:
    """The columns and types simulate_many gives for `frame`, without rows."""
    head = frame.iloc[:0]
    return _result(head, numpy.empty((0, len(SUMMARY_FIELDS))), [])
