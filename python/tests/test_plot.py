import subprocess
import sys

import matplotlib
import numpy
import pytest

import arcwell
from arcwell import _plot

matplotlib.use("Agg")
import matplotlib.pyplot as pyplot  # noqa: E402


@pytest.fixture(scope="module")
def shots(tables):
    return [arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0, tables=tables),
            arcwell.simulate(ball_speed=120.0, launch=16.3, back_spin=7097.0, side_spin=600.0,
                             tables=tables),
            arcwell.simulate(ball_speed=102.0, launch=24.2, total_spin=9304.0, spin_axis=-8.0,
                             wind_speed=10.0, wind_from=90.0, surface=3, tables=tables)]


def test_one_line_per_shot_and_view_in_yards_offline_right_positive(shots):
    figure = arcwell.plot(shots)
    side, top = figure.axes
    for view, height in ((side, "z"), (top, "y")):
        assert len(view.lines) == len(shots)
        for line, shot in zip(view.lines, shots):
            assert numpy.array_equal(line.get_xdata(), shot.path.x)
            assert numpy.array_equal(line.get_ydata(), getattr(shot.path, height))
        assert "yd" in view.get_ylabel()
    assert "yd" in top.get_xlabel() and "right positive" in top.get_ylabel()
    assert shots[1].path.y[-1] > 0.0  # side spin to the right
    pyplot.close(figure)


def test_landings_and_roll_are_marked(shots):
    drive = shots[0]
    landings = _plot._landings(drive.path)
    # Every hop ends in a landing, and the first is the summary's.
    assert len(landings) == drive.hops + 1
    assert landings[0] == drive.summary.landIdx - 1
    roll = int(numpy.flatnonzero(drive.path.phase == "roll")[0])
    assert roll == landings[-1] + 1
    assert numpy.all(drive.raw_path.cl[roll:] == 0.0)

    figure, views = pyplot.subplots(1, 2)
    assert arcwell.plot(drive, ax=views) is figure
    for view in views:
        marks = [c.get_offsets() for c in view.collections if len(c.get_offsets())]
        assert any(len(m) == len(landings) for m in marks)  # the landings
        assert any(len(m) == 1 for m in marks)              # the rest point
        bands = [c for c in view.collections if isinstance(c, matplotlib.collections.LineCollection)]
        assert len(bands) == 1 and len(bands[0].get_segments()[0]) == len(drive.path) - roll
    pyplot.close(figure)


def test_importing_the_package_leaves_matplotlib_and_dask_out():
    loaded = subprocess.run(
        [sys.executable, "-c", "import sys, arcwell; print('matplotlib' in sys.modules, "
                               "'dask' in sys.modules)"],
        capture_output=True, text=True, check=True).stdout.split()
    assert loaded == ["False", "False"]
