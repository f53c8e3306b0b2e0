import ctypes
import math
import subprocess

import numpy
import pytest

import arcwell
from arcwell import _arcwell
from conftest import built

# name, keywords. Conditions left out take the defaults, which the reference
# program is given explicitly, so the defaults are checked as well.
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

FAILING = [
    ("ball speed over 200 mph", dict(ball_speed=201.0, launch=10.0, back_spin=2500.0),
     arcwell.OutOfRange),
    ("not a number", dict(ball_speed=math.nan, launch=10.0, back_spin=2500.0),
     arcwell.OutOfRange),
    ("back spin over 11000 rpm", dict(ball_speed=100.0, launch=30.0, total_spin=12000.0,
                                      spin_axis=0.0), arcwell.OutOfRange),
    ("absolute zero", dict(ball_speed=150.0, launch=10.0, back_spin=2500.0,
                           temperature=-459.67), arcwell.Error),
    ("no such surface", dict(ball_speed=150.0, launch=10.0, back_spin=2500.0, surface=9),
     arcwell.Error),
]

CONDITIONS = ["temperature", "pressure", "humidity", "altitude", "latitude", "wind_speed",
              "wind_from", "surface"]


def reference(data_dir, shots):
    """The C++ API's results for `shots`, from the reference program."""
    lines = []
    for keywords in shots:
        values = dict(_arcwell.DEFAULTS, **keywords)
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
    for (name, keywords), (_, summary_bits, path_bits) in zip(SHOTS, expected):
        shot = arcwell.simulate(**keywords, tables=tables)
        assert bits([shot.aero_angle] + list(shot.summary)) == summary_bits, name
        for field in arcwell.Path.fields:
            array = getattr(shot.path, field)
            assert array.dtype == numpy.float64 and array.ndim == 1, (name, field)
            assert bits(array) == path_bits[field], (name, field)


def test_failures_raise_their_kind_with_the_report(tables, data_dir):
    expected = reference(data_dir, [keywords for _, keywords, _ in FAILING])
    for (name, keywords, kind), (reported, text) in zip(FAILING, expected):
        with pytest.raises(kind) as raised:
            arcwell.simulate(**keywords, tables=tables)
        assert (reported == "outOfRange") == (kind is arcwell.OutOfRange), name
        assert str(raised.value) == text, name
    assert issubclass(arcwell.OutOfRange, arcwell.Error)
    assert arcwell.OutOfRange.__mro__[1] is arcwell.Error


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
        v = dict(_arcwell.DEFAULTS, **keywords)
        summary = (ctypes.c_double * len(_arcwell.SUMMARY_FIELDS))()
        holder = PathHolder()
        library.emxInit_b_emxArray_struct1_T_1x1(ctypes.byref(holder))
        library.Arcwell(v["ball_speed"], v["back_spin"], v["launch"], v["direction"],
                        v["side_spin"], 0.0, v["temperature"], v["pressure"], v["humidity"],
                        v["altitude"], v["latitude"], 0.0, summary, holder.data, holder.size)
        record = holder.data[0]
        try:
            shot = arcwell.simulate(**keywords, tables=tables)
            assert bits(list(shot.summary)) == bits(list(summary)), keywords
            assert bits([shot.aero_angle]) == bits([record.aeroAngle])
            for field in arcwell.Path.fields:
                array = EmxArray.from_address(getattr(record, field))
                values = numpy.ctypeslib.as_array(array.data, shape=(record.nPts,))
                assert bits(getattr(shot.path, field)) == bits(values), field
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


@pytest.mark.parametrize("keywords", [
    dict(back_spin=3000.0, total_spin=3000.0, spin_axis=0.0),
    dict(side_spin=100.0, spin_axis=10.0, total_spin=3000.0),
    dict(total_spin=3000.0),
    dict(spin_axis=5.0),
], ids=["back with total", "side with axis", "total alone", "axis alone"])
def test_spin_forms_do_not_mix(tables, keywords):
    with pytest.raises(ValueError):
        arcwell.simulate(ball_speed=150.0, launch=12.0, tables=tables, **keywords)


def test_keyword_defaults_are_the_cpp_defaults():
    import inspect
    parameters = inspect.signature(arcwell.simulate).parameters
    for name, value in _arcwell.DEFAULTS.items():
        default = parameters[name].default
        if name in ("back_spin", "side_spin", "total_spin", "spin_axis"):
            assert default is None  # so that the two spin forms can be told apart
        else:
            assert default == value, name


def test_shot_records(tables):
    shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0, tables=tables)
    summary = shot.summary.to_dict()
    assert list(summary) == list(_arcwell.SUMMARY_FIELDS)
    assert summary["carryDist"] == shot.summary.carryDist == shot.summary[5]
    assert len(shot.path) == int(shot.summary.endIdx)
    frame = shot.path.to_frame()
    assert list(frame.columns) == list(arcwell.Path.fields) and len(frame) == len(shot.path)
    assert shot.inputs == dict(ball_speed=167.0, launch=10.9, direction=0.0, back_spin=2686.0,
                               temperature=59.0, pressure=29.92, humidity=50.0, altitude=0.0,
                               latitude=40.0, wind_speed=0.0, wind_from=0.0, surface=5)
