"""Inputs that once hung a call (Ctrl-C then never returned) or came back as a
completed shot holding inf: each is refused, alone and as rows of a batch.
ctest runs this file under a hard time limit."""
import math
import os
import shutil

import numpy
import pytest

import arcwell
from conftest import built

DRIVE = dict(ball_speed=167.0, launch=10.9, back_spin=2686.0)

REFUSED = [
    ("altitude 1e18 ft", dict(altitude=1e18)),
    ("altitude 1e17 ft", dict(altitude=1e17)),
    ("pressure 1e33 inHg", dict(pressure=1e33)),
    ("pressure 1e308 inHg", dict(pressure=1e308)),
    ("wind 5e6 mph", dict(wind_speed=5e6)),
    ("wind 1e8 mph", dict(wind_speed=1e8)),
    ("ball speed -1e6 mph", dict(ball_speed=-1e6)),
    ("side spin 1e308 rpm", dict(side_spin=1e308)),
]


@pytest.mark.parametrize("name, change", REFUSED, ids=[name for name, _ in REFUSED])
def test_a_shot_beyond_the_bounds_is_refused(tables, name, change):
    with pytest.raises(arcwell.OutOfRange):
        arcwell.simulate(**{**DRIVE, **change}, tables=tables)


@pytest.mark.parametrize("name", ["ball_speed", "launch"])
def test_a_launch_value_of_none_is_missing_as_on_the_command_line(tables, name):
    with pytest.raises(arcwell.InvalidInput, match=f"missing {name}"):
        arcwell.simulate(**{**DRIVE, name: None}, tables=tables)


def test_a_pressure_below_the_vapour_pressure_is_refused_in_words(tables):
    with pytest.raises(arcwell.OutOfRange, match="pressure 0.01 inHg is below the minimum"):
        arcwell.simulate(**DRIVE, pressure=0.01, tables=tables)


def test_a_batch_of_them_fails_every_row_and_ends(tables):
    rows = [{**DRIVE, **change} for _, change in REFUSED] + [DRIVE]
    columns = sorted({key for row in rows for key in row})
    table = {key: numpy.array([row.get(key, 0.0 if key != "pressure" else 29.92) for row in rows])
             for key in columns}
    result = arcwell.simulate_many(table, jobs=2, tables=tables, summary=True)
    assert len(result) == len(rows)
    assert all(" above " in error for error in result["error"][:-1])  # the limit, in words
    assert result["error"].iloc[-1] is None
    finite = result.iloc[-1][list(arcwell.Summary._fields)]
    assert all(math.isfinite(v) or name in ("apexAng", "apexAngRatio", "apexRatio085",
                                            "elevFromLandY", "elevFromLandX")
               for name, v in finite.items())


def test_a_ground_file_cut_by_a_byte_fails_at_load_naming_it(tmp_path):
    shipped = os.path.join(built("ARCWELL_SOURCE_DIR"), "data")
    shutil.copy(os.path.join(shipped, "aero.bin"), tmp_path / "aero.bin")
    ground = open(os.path.join(shipped, "grnd.bin"), "rb").read()
    (tmp_path / "grnd.bin").write_bytes(ground[:-1])
    with pytest.raises(arcwell.Error, match="grnd.bin: no shot can use this file"):
        arcwell.Tables(str(tmp_path))
