import itertools
import math
import os
import signal
import sys
import threading

import numpy
import pandas
import pytest

import arcwell
from arcwell import _arcwell

SUMMARY = list(_arcwell.SUMMARY_FIELDS)
RESULTS = list(_arcwell.RESULT_FIELDS)

# Rows that fail, each for its own reason, mixed into a sweep.
FAILING = {
    "over 200 mph": dict(ball_speed=205.0),
    "missing value": dict(ball_speed=math.nan),
    "no such surface": dict(surface=9.0),
    "surface not an integer": dict(surface=2.5),
    "surface by an unknown name": dict(surface="ice"),
    "below the coldest air": dict(temperature=-41.0),
}


def sweep():
    """A grid of shots over speed, launch, spin, wind and surface, larger than
    eight threads' first claims, with the failing rows spread through it and
    a column of labels that is carried along."""
    rows = []
    for speed, launch, spin, wind, surface in itertools.product(
            (90.0, 130.0, 165.0), (8.0, 14.0, 22.0), (2500.0, 6000.0),
            ((0.0, 0.0), (12.0, 200.0)), (3.0, 5.0)):
        rows.append(dict(ball_speed=speed, launch=launch, back_spin=spin, side_spin=-300.0,
                         wind_speed=wind[0], wind_from=wind[1], surface=surface,
                         temperature=70.0, label=f"{speed:.0f}/{launch:.0f}"))
    for k, (name, change) in enumerate(FAILING.items()):
        rows.insert(17 * k + 5, dict(rows[0], label=name, **change))
    # Labels as the index, repeated, to show that rows are matched by position.
    return pandas.DataFrame(rows, index=[f"shot {k // 2}" for k in range(len(rows))])


def assert_same_bits(a, b):
    assert list(a.columns) == list(b.columns)
    assert a.index.equals(b.index)
    for column in a.columns:
        if a[column].dtype == numpy.float64 and b[column].dtype == numpy.float64:
            assert numpy.array_equal(a[column].to_numpy().view(numpy.uint64),
                                     b[column].to_numpy().view(numpy.uint64)), column
        else:
            assert a[column].tolist() == b[column].tolist(), column


def test_rows_are_the_single_shots_whatever_the_jobs(tables):
    table = sweep()
    one = arcwell.simulate_many(table, jobs=1, tables=tables, summary=True)
    eight = arcwell.simulate_many(table, jobs=8, tables=tables, summary=True)
    assert_same_bits(one, eight)
    assert list(one.columns) == list(table.columns) + RESULTS + SUMMARY + ["error"]

    inputs = [name for name in arcwell.INPUTS if name in table.columns]
    failed = 0
    for (_, row), (_, result) in zip(table.iterrows(), eight.iterrows()):
        keywords = {name: row[name] for name in inputs}
        try:
            shot = arcwell.simulate(**keywords, tables=tables)
        except arcwell.Error as error:
            failed += 1
            assert result["error"] == str(error), row["label"]
            assert result[RESULTS + SUMMARY].isna().all(), row["label"]
            continue
        assert result["error"] is None, row["label"]
        expected = numpy.array(list(shot.summary)).view(numpy.uint64)
        assert numpy.array_equal(result[SUMMARY].to_numpy(numpy.float64).view(numpy.uint64),
                                 expected), row["label"]
        assert [result[name] for name in RESULTS] == [getattr(shot, name) for name in RESULTS]
    assert failed == len(FAILING)
    assert eight["error"].notna().sum() == len(FAILING)


def test_spin_axis_columns_and_defaults(tables):
    table = {"ball_speed": numpy.array([150.0, 120.0]), "launch": [12.0, 18.0],
             "total_spin": [3000.0, 7000.0], "spin_axis": [10.0, -5.0]}
    result = arcwell.simulate_many(table, tables=tables, summary=True)
    for k in range(2):
        shot = arcwell.simulate(ball_speed=table["ball_speed"][k], launch=table["launch"][k],
                                total_spin=table["total_spin"][k],
                                spin_axis=table["spin_axis"][k], tables=tables)
        assert numpy.array_equal(result.loc[k, SUMMARY].to_numpy(numpy.float64),
                                 list(shot.summary), equal_nan=True)
    assert list(result.index) == [0, 1]


def test_command_line_column_names_read_as_the_keywords(tables):
    snake = {"ball_speed": [150.0, 120.0], "launch": [12.0, 18.0], "back_spin": [3000.0, 7000.0],
             "side_spin": [0.0, -400.0], "wind_speed": [0.0, 10.0], "wind_from": [0.0, 90.0]}
    kebab = {name.replace("_", "-"): values for name, values in snake.items()}
    expected = arcwell.simulate_many(snake, tables=tables, units="metric")
    result = arcwell.simulate_many(kebab, tables=tables, units="metric")
    assert list(result.columns[:len(kebab)]) == list(kebab)  # carried as named
    assert_same_bits(result.iloc[:, len(kebab):], expected.iloc[:, len(snake):])


@pytest.mark.parametrize("columns, message, kind", [
    ({"ball-speed": [150.0], "back_spin": [3000.0]}, "both a ball_speed and a ball-speed",
     ValueError),
    ({"back_spin": [3000.0], "spin_axis": [5.0]}, "spin", arcwell.InvalidInput),
    ({"total_spin": [3000.0]}, "spin axis", arcwell.InvalidInput),
    ({}, "no spin", arcwell.InvalidInput),
    ({"back_spin": [3000.0], "pressure": [29.0], "sea-level-pressure": [30.0]}, "pressure",
     arcwell.InvalidInput),
    ({"back_spin": [3000.0], "carry": [1.0]}, "result columns", ValueError),
], ids=["both spellings", "mixed spin forms", "half a spin axis form", "no spin",
        "two pressures", "result column given"])
def test_tables_that_cannot_be_run(tables, columns, message, kind):
    table = dict({"ball_speed": [150.0], "launch": [12.0]}, **columns)
    with pytest.raises(kind, match=message):
        arcwell.simulate_many(table, tables=tables)
    with pytest.raises(ValueError, match="no ball_speed \\(or ball-speed\\)"):
        arcwell.simulate_many({"speed": [150.0], "launch": [12.0]}, tables=tables)


def test_an_empty_table_gives_the_columns(tables):
    result = arcwell.simulate_many({"ball_speed": [], "launch": [], "back_spin": []}, jobs=4,
                                   tables=tables)
    assert len(result) == 0
    assert list(result.columns) == ["ball_speed", "launch", "back_spin"] + RESULTS + ["error"]


def test_an_interrupt_stops_a_long_batch(tables):
    # About a minute of shots on two threads. Ctrl-C comes from a thread that
    # waits for the native batch to be called; with the switch interval out
    # of reach, the main thread holds the interpreter until the batch lets go
    # of it, so the signal always arrives inside the batch, whose own poll
    # must stop it.
    table = {"ball_speed": numpy.full(20000, 150.0), "launch": 12.0, "back_spin": 3000.0}
    called = threading.Event()

    def on_call(frame, event, arg):
        if event == "c_call" and arg is _arcwell.simulate_many:
            called.set()

    def interrupt():
        called.wait()
        os.kill(os.getpid(), signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    sender.start()
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    sys.setprofile(on_call)
    try:
        with pytest.raises(KeyboardInterrupt):
            arcwell.simulate_many(table, jobs=2, tables=tables)
    finally:
        sys.setprofile(None)
        sys.setswitchinterval(interval)
        called.set()
        sender.join()


EXPORT = ("Club,Ball Speed (mph),Launch Angle (°),H. Launch Angle (°),Total Spin (RPM),"
          "Spin Axis (°),Back Spin,Side Spin,Date\n"
          "Driver,160,11,1.5,2800,-4,2793,-195,2027-01-02\n"
          "7 iron,118,16.5,-1,6900,3,6890,361,2027-01-02\n"
          "Wedge,88,28,0,9200,0,9200,0,2027-01-02\n")


def test_a_launch_monitor_export_reads_as_the_program_reads_it(tables, data_dir, tmp_path):
    """The connector's own CSV: its headers, units and both spin forms read
    through the model's one table, as `arcwell batch` reads them; batch's
    result columns, units in their headers, hold the same numbers."""
    export = tmp_path / "export.csv"
    export.write_text(EXPORT, encoding="utf-8")
    frame = pandas.read_csv(export)
    got = arcwell.simulate_many(frame, tables=tables)
    assert list(got["error"]) == [None, None, None]
    assert list(got["Date"]) == ["2027-01-02"] * 3  # carried
    spin_axis = arcwell.simulate(ball_speed=160, launch=11, direction=1.5, total_spin=2800,
                                 spin_axis=-4, tables=tables)
    assert got["carry"][0] == spin_axis.carry

    # a header's own unit and a mapping for a header no alias knows
    kmh = pandas.DataFrame({"Vel (km/h)": [160 * 1.609344], "Elev": [11.0],
                            "Back Spin": [2793.0]})
    mapped = arcwell.simulate_many(kmh, tables=tables, columns={"Vel": "ball_speed",
                                                                "Elev": "launch"})
    assert mapped["error"][0] is None
    assert abs(mapped["carry"][0] - arcwell.simulate(ball_speed=160, launch=11, back_spin=2793,
                                                     tables=tables).carry) < 0.5

    program = os.environ.get("ARCWELL_CLI")
    if not program:
        pytest.skip("the arcwell program is not built")
    import subprocess
    written = tmp_path / "results.csv"
    subprocess.run([program, "batch", str(export), "-o", str(written), "--data", data_dir],
                   check=True, capture_output=True)
    batch = pandas.read_csv(written, float_precision="round_trip")
    assert "carry [yd]" in batch.columns
    for name in RESULTS:
        column = next(c for c in batch.columns if c == name or c.startswith(name + " ["))
        assert list(batch[column]) == list(got[name]), name
