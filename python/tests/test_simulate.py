import ctypes
import math
import subprocess

import numpy
import pytest

import arcwell
from arcwell import _arcwell
from conftest import built

# name, keywords. Conditions left out take the model's defaults, which the
# reference program is given explicitly, so the defaults are checked as well.
SHOTS = [
    ("tour driver", dict(ball_speed=167.0, launch=10.9, back_spin=2686.0)),
    ("7 iron drawn left", dict(ball_speed=120.0, launch=16.3, direction=-2.0, back_spin=7097.0,
                               side_spin=600.0, temperature=75.0, latitude=35.0)),
    ("wedge at altitude", dict(ball_speed=102.0, launch=24.2, direction=3.0, back_spin=9304.0,
                               side_spin=-900.0, temperature=90.0, pressure=24.9, humidity=20.0,
                               altitude=5000.0)),
    ("into the wind, soft ground", dict(ball_speed=150.0, launch=12.0, back_spin=3000.0,
                                        wind_speed=15.0, wind_from=20.0, surface=3)),
    ("spin axis, wind from behind left", dict(ball_speed=140.0, launch=14.0, total_spin=6500.0,
                                              spin_axis=15.0, wind_speed=8.0, wind_from=250.0)),
    ("pitch", dict(ball_speed=40.0, launch=35.0, back_spin=5000.0, humidity=90.0, latitude=60.0)),
]

CONDITIONS = ["temperature", "pressure", "humidity", "altitude", "latitude", "wind_speed",
              "wind_from", "surface"]
# The model's imperial defaults; the pressure is the standard atmosphere's at
# sea level, as every shot here without a pressure is.
DEFAULTS = dict({k: e["default"] for k, e in arcwell.INPUTS.items() if e["default"] is not None},
                pressure=29.92, surface=5.0)


def reference(data_dir, shots):
    """The C++ API's results for `shots`, from the reference program."""
    lines = []
    for keywords in shots:
        values = dict(DEFAULTS, **keywords)
        axis = "total_spin" in keywords
        spin = ["total_spin", "spin_axis"] if axis else ["back_spin", "side_spin"]
        row = [values[name] for name in ["ball_speed", "launch", "direction"] + spin + CONDITIONS]
        lines.append(" ".join(f"{b:016x}" for b in bits(row + [1.0 if axis else 0.0])))
    out = subprocess.run([built("ARCWELL_API_DUMP"), data_dir], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout.splitlines()
    results = []
    while out:
        kind, _, rest = out.pop(0).partition(" ")
        if kind != "ok":
            results.append((kind, bytes.fromhex(rest).decode()))
            continue
        summary = [int(word, 16) for word in rest.split()]
        n = int(out.pop(0).split()[1])
        path = {name: [int(word, 16) for word in out.pop(0).split()] for name in _arcwell.PATH_FIELDS}
        assert all(len(values) == n for values in path.values())
        results.append((kind, summary, path))
    assert len(results) == len(shots)
    return results


def bits(values):
    return numpy.asarray(values, dtype=numpy.float64).view(numpy.uint64).tolist()


def test_matches_the_cpp_api_to_the_bit(tables, data_dir):
    expected = reference(data_dir, [keywords for _, keywords in SHOTS])
    for (name, keywords), (kind, summary_bits, path_bits) in zip(SHOTS, expected):
        assert kind == "ok", name
        shot = arcwell.simulate(**keywords, tables=tables)
        assert bits([shot.aero_angle] + list(shot.summary)) == summary_bits, name
        for field in arcwell.RawPath.fields:
            array = getattr(shot.raw_path, field)
            assert array.dtype == numpy.float64 and array.ndim == 1, (name, field)
            assert bits(array) == path_bits[field], (name, field)
        # The named results are the summary's, in the same (imperial) units.
        s = shot.summary
        assert (shot.carry, shot.total, shot.apex_height, shot.hops) == \
            (s.carryDist, s.totalDist, s.apexHt, s.nHops), name
        assert bits(shot.path.y) == bits(0.0 - shot.raw_path.y), name  # right positive


def test_out_of_range_is_a_value_error_naming_the_input_with_the_core_report(tables, data_dir):
    (kind, report), = reference(data_dir, [dict(ball_speed=201.0, launch=10.0, back_spin=2500.0)])
    assert kind == "outOfRange"
    with pytest.raises(arcwell.OutOfRange) as raised:
        arcwell.simulate(ball_speed=201.0, launch=10.0, back_spin=2500.0, tables=tables)
    assert str(raised.value) == "ball speed 201 mph is not below 200 mph"
    assert raised.value.report == report
    for base in (arcwell.Error, ValueError):
        assert issubclass(arcwell.OutOfRange, base) and issubclass(arcwell.InvalidInput, base)


def beyond(entry, side):
    """A value just past one limit of an input, or None where it has none."""
    limit = entry[side]
    if limit is None:
        return None
    step = max(1.0, abs(limit) * 0.01)
    if side == "minimum":
        return limit if entry["minimum_exclusive"] else limit - step
    return limit + step


LIMITED = [(keyword, side) for keyword, entry in arcwell.INPUTS.items() if not entry["text"]
           for side in ("minimum", "maximum") if entry[side] is not None]


@pytest.mark.parametrize("keyword, side", LIMITED, ids=[f"{k} {s}" for k, s in LIMITED])
def test_every_limit_refuses_the_value_past_it(tables, keyword, side):
    shot = dict(ball_speed=150.0, launch=12.0, back_spin=3000.0)
    if keyword in ("total_spin", "spin_axis"):
        shot = dict(ball_speed=150.0, launch=12.0, total_spin=3000.0, spin_axis=0.0)
    shot[keyword] = beyond(arcwell.INPUTS[keyword], side)
    with pytest.raises(arcwell.OutOfRange) as raised:
        arcwell.simulate(**shot, tables=tables)
    words = keyword.replace("_", " ")
    assert words.split()[0] in str(raised.value), str(raised.value)


@pytest.mark.parametrize("keywords, message", [
    (dict(), "no spin"),
    (dict(side_spin=100.0), "no spin|back spin"),
    (dict(back_spin=3000.0, total_spin=3000.0, spin_axis=0.0), "spin"),
    (dict(side_spin=100.0, spin_axis=10.0, total_spin=3000.0), "spin"),
    (dict(total_spin=3000.0), "spin axis"),
    (dict(spin_axis=5.0), "total spin"),
    (dict(back_spin=3000.0, pressure=29.0, sea_level_pressure=30.0), "pressure"),
    (dict(back_spin=3000.0, surface="ice"), "ice"),
    (dict(back_spin=3000.0, surface=9), "9"),
], ids=["no spin", "side spin alone", "back with total", "side with axis", "total alone",
        "axis alone", "two pressures", "unknown surface name", "unknown surface id"])
def test_broken_rules_are_invalid_input(tables, keywords, message):
    with pytest.raises(arcwell.InvalidInput, match=message):
        arcwell.simulate(ball_speed=150.0, launch=12.0, tables=tables, **keywords)


def test_units_and_precision_must_be_named_choices(tables):
    for keywords, message in ((dict(units="si"), "units: 'si' is not imperial or metric"),
                              (dict(precision="rough"),
                               "precision: 'rough' is not exact, fast or reference")):
        with pytest.raises(arcwell.InvalidInput, match=message):
            arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0, tables=tables,
                             **keywords)
    with pytest.raises(TypeError):
        arcwell.simulate(launch=12.0, back_spin=3000.0, tables=tables)  # no ball speed
    for value in ([5], True):
        with pytest.raises(TypeError, match="surface"):
            arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0, surface=value,
                             tables=tables)


def test_precision_reaches_the_core(tables):
    drive = dict(ball_speed=167.0, launch=10.9, back_spin=2686.0, tables=tables)
    exact = arcwell.simulate(**drive, precision="exact")
    for precision in ("fast", "reference"):
        other = arcwell.simulate(**drive, precision=precision)
        assert other.precision == precision
        assert other.carry != exact.carry  # the landing located, not cut between samples
        assert other.carry == pytest.approx(exact.carry, abs=0.05)
        assert other.total == pytest.approx(exact.total, abs=1.0)


class Path1x1(ctypes.Structure):
    _fields_ = ([("aeroAngle", ctypes.c_double), ("nPts", ctypes.c_int32)] +
                [(name, ctypes.c_void_p) for name in _arcwell.PATH_FIELDS])


class EmxArray(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_double)), ("size", ctypes.POINTER(ctypes.c_int32)),
                ("allocatedSize", ctypes.c_int32), ("numDimensions", ctypes.c_int32),
                ("canFreeData", ctypes.c_bool)]


class PathHolder(ctypes.Structure):
    _fields_ = [("data", Path1x1 * 1), ("size", ctypes.c_int32 * 2)]


def test_matches_the_c_entry_point(tables, data_dir, monkeypatch):
    library = ctypes.CDLL(built("ARCWELL_C_LIBRARY"))
    library.Arcwell.argtypes = [ctypes.c_double] * 12 + [ctypes.c_void_p] * 3
    library.emxDestroy_b_emxArray_struct1_T_1x1.argtypes = [PathHolder]
    monkeypatch.chdir(data_dir)  # the C entry point reads its files from here
    windless = [k for _, k in SHOTS if not k.get("wind_speed") and k.get("surface", 5) == 5
                and "total_spin" not in k]
    assert len(windless) >= 3
    for keywords in windless:
        v = dict(DEFAULTS, **keywords)
        summary = (ctypes.c_double * len(_arcwell.SUMMARY_FIELDS))()
        holder = PathHolder()
        library.emxInit_b_emxArray_struct1_T_1x1(ctypes.byref(holder))
        library.Arcwell(v["ball_speed"], v["back_spin"], v["launch"], v["direction"],
                        v["side_spin"], 0.0, v["temperature"], v["pressure"], v["humidity"],
                        v["altitude"], v["latitude"], 0.0, summary, holder.data, holder.size)
        record = holder.data[0]
        try:
            shot = arcwell.simulate(**keywords, precision="exact", tables=tables)
            assert bits(list(shot.summary)) == bits(list(summary)), keywords
            assert bits([shot.aero_angle]) == bits([record.aeroAngle])
            for field in arcwell.RawPath.fields:
                array = EmxArray.from_address(getattr(record, field))
                values = numpy.ctypeslib.as_array(array.data, shape=(record.nPts,))
                assert bits(getattr(shot.raw_path, field)) == bits(values), field
        finally:
            library.emxDestroy_b_emxArray_struct1_T_1x1(holder)


def test_spin_axis_form_is_the_back_and_side_form(tables):
    plain = arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0, tables=tables)
    upright = arcwell.simulate(ball_speed=150.0, launch=12.0, total_spin=3000.0, spin_axis=0.0,
                               tables=tables)
    assert bits(list(upright.summary)) == bits(list(plain.summary))
    for axis in (15.0, -30.0):
        tilted = arcwell.simulate(ball_speed=150.0, launch=12.0, total_spin=3000.0,
                                  spin_axis=axis, tables=tables)
        # The same expressions on the same C library's cos and sin: exact.
        radians = axis * 0.017453292519943295
        split = arcwell.simulate(ball_speed=150.0, launch=12.0,
                                 back_spin=3000.0 * math.cos(radians),
                                 side_spin=3000.0 * math.sin(radians), tables=tables)
        assert bits(list(tilted.summary)) == bits(list(split.summary)), axis
        assert math.copysign(1.0, tilted.summary.carryOff) == math.copysign(1.0, axis)


def test_keywords_are_the_models_inputs():
    import inspect
    parameters = inspect.signature(arcwell.simulate).parameters
    assert set(parameters) - {"tables"} == set(arcwell.INPUTS)
    # None leaves an input to the model's default, in the call's units.
    assert all(parameters[name].default is None for name in arcwell.INPUTS
               if name not in ("ball_speed", "launch", "units", "precision"))


def test_result_records(tables):
    shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0, tables=tables)
    summary = shot.summary.to_dict()
    assert list(summary) == list(_arcwell.SUMMARY_FIELDS)
    assert summary["carryDist"] == shot.summary.carryDist == shot.summary[5]
    assert len(shot.path) == len(shot.raw_path) == int(shot.summary.endIdx)
    frame = shot.path.to_frame()
    assert list(frame.columns) == list(arcwell.Path.fields) and len(frame) == len(shot.path)
    assert shot.inputs == dict(ball_speed=167.0, launch=10.9, back_spin=2686.0)
    assert (shot.units, shot.precision) == ("imperial", "fast")  # the default
    assert (shot.surface_id, shot.pressure_source) == (5, "standard-atmosphere")
    assert shot.station_pressure == 29.92 and 1.1 < shot.air_density < 1.3
    # Phases: the launch flight, hop 1..n, the roll.
    phases = list(dict.fromkeys(zip(shot.path.phase.tolist(), shot.path.hop.tolist())))
    assert phases == ([("flight", 0)] + [("hop", n) for n in range(1, shot.hops + 1)]
                      + [("roll", 0)])


def test_altitude_alone_moves_the_air_and_the_three_pressure_forms_agree(tables):
    base = dict(ball_speed=167.0, launch=10.9, back_spin=2686.0, tables=tables)
    sea = arcwell.simulate(**base)
    high = arcwell.simulate(**base, altitude=5280.0)
    assert high.pressure_source == "standard-atmosphere"
    # The standard atmosphere at a mile: about 24.6 inHg, thinner air, longer carry.
    assert 24.5 < high.station_pressure < 24.8 and high.carry > sea.carry + 10.0
    station = arcwell.simulate(**base, altitude=5280.0, pressure=high.station_pressure)
    altimeter = arcwell.simulate(**base, altitude=5280.0, sea_level_pressure=29.92)
    assert (station.pressure_source, altimeter.pressure_source) == ("station", "sea-level")
    assert bits(list(station.summary)) == bits(list(high.summary))
    assert altimeter.station_pressure == pytest.approx(high.station_pressure, rel=1e-12)
    assert altimeter.carry == pytest.approx(high.carry, rel=1e-9)


def test_metric_is_the_same_shot(tables):
    imperial = arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0, side_spin=-400.0,
                                temperature=77.0, altitude=3280.8, wind_speed=10.0,
                                wind_from=45.0, tables=tables)
    mph, yard, foot = 0.4470454360725027, 1.0 / 1.0936000000000001, 1.0 / 3.2808
    metric = arcwell.simulate(ball_speed=150.0 * mph, launch=12.0, back_spin=3000.0,
                              side_spin=-400.0, temperature=25.0, altitude=3280.8 * foot,
                              wind_speed=10.0 * mph, wind_from=45.0, units="metric",
                              tables=tables)
    assert metric.units == "metric"
    for name, scale in (("carry", yard), ("total", yard), ("total_offline", yard),
                        ("apex_height", yard), ("landing_speed", mph), ("hang_time", 1.0),
                        ("landing_angle", 1.0)):
        assert getattr(metric, name) == pytest.approx(getattr(imperial, name) * scale,
                                                      rel=1e-9), name
    assert metric.path.x[-1] == pytest.approx(imperial.path.x[-1] * yard, rel=1e-9)


def test_surfaces_by_name_or_id(tables):
    named = {s.id: s.name for s in tables.surfaces}
    assert 3 in named and 5 in named
    by_name = arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0,
                               surface=named[3], tables=tables)
    by_id = arcwell.simulate(ball_speed=150.0, launch=12.0, back_spin=3000.0, surface=3,
                             tables=tables)
    assert (by_name.surface_id, by_name.surface_name) == (3, named[3])
    assert bits(list(by_name.summary)) == bits(list(by_id.summary))
