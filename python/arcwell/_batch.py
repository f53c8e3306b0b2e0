import os

import numpy

from . import _arcwell
from ._tables import resolve

INPUTS = _arcwell.INPUTS
SUMMARY_FIELDS = _arcwell.SUMMARY_FIELDS


def available_cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def simulate_many(table, jobs=None, tables=None):
    """Simulates one shot per row of `table` on native threads and returns a
    DataFrame: the table's columns, then every summary value (columns named as
    Summary's fields), then `error`: None for a completed shot, the report
    text (as arcwell.Error would carry it) for a row that failed, whose summary
    values are NaN. Rows keep their order and index.

    table: a pandas DataFrame or a dict of equal-length arrays, one shot per
    row, with columns named like simulate()'s keywords; `ball_speed` is
    required, a missing input takes simulate()'s default, other columns are
    carried through untouched. jobs: native threads, all available cores by
    default. tables: as for simulate(). The result does not depend on jobs.
    """
    import pandas

    frame = table if isinstance(table, pandas.DataFrame) else pandas.DataFrame(table)
    check_columns(frame)
    if jobs is None:
        jobs = available_cores()
    if int(jobs) < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    native = resolve(tables)._native
    summaries, failed = _run(native, frame, min(int(jobs), max(1, len(frame))))
    return _result(frame, summaries, failed)


def check_columns(frame):
    if "ball_speed" not in frame.columns:
        raise ValueError("the table has no ball_speed column; inputs are named like "
                         "simulate()'s keywords: " + ", ".join(INPUTS))
    clash = [name for name in list(SUMMARY_FIELDS) + ["error"] if name in frame.columns]
    if clash:
        raise ValueError("the table already has result columns: " + ", ".join(clash))


def _run(native, frame, jobs):
    columns = {}
    for name in INPUTS:
        if name in frame.columns:
            # Missing values (NaN, pandas.NA) become NaN, which fails its row
            # as out of range rather than the whole table.
            columns[name] = frame[name].to_numpy(dtype=numpy.float64, na_value=numpy.nan)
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


def empty_result(frame):
    """The columns and types simulate_many gives for `frame`, without rows."""
    head = frame.iloc[:0]
    return _result(head, numpy.empty((0, len(SUMMARY_FIELDS))), [])
