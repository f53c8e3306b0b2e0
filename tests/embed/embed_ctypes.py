"""The embedding interface through ctypes, the way a C#, Go or Rust host
binds it: records declared field by field, statuses and messages instead of
exceptions, and shots on many threads at once (ctypes lets go of the GIL for
the duration of each foreign call).

Usage: embed_ctypes.py LIBRARY DATA_DIR
"""
import ctypes
import math
import sys
import threading
import unittest

LIBRARY, DATA = sys.argv[1], sys.argv[2]

AW_OK, AW_OUT_OF_RANGE, AW_INVALID_INPUT, AW_DATA_ERROR = 0, 1, 2, 3


class Launch(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("spin_form", ctypes.c_int32)] + [
        (name, ctypes.c_double)
        for name in ("ball_speed", "launch", "direction", "back_spin", "side_spin",
                     "total_spin", "spin_axis")]


class Conditions(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("units", ctypes.c_int32),
                ("precision", ctypes.c_int32), ("pressure_form", ctypes.c_int32)] + [
        (name, ctypes.c_double)
        for name in ("temperature", "pressure", "humidity", "altitude", "latitude",
                     "wind_speed", "wind_from")] + [
        ("surface_id", ctypes.c_int32), ("reserved0", ctypes.c_int32),
        ("surface_name", ctypes.c_char_p)]


class Result(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("hops", ctypes.c_int32)] + [
        (name, ctypes.c_double)
        for name in ("carry", "total", "carry_offline", "total_offline", "apex_height",
                     "apex_distance", "landing_angle", "landing_speed", "landing_spin",
                     "hang_time", "roll", "run", "station_pressure", "air_density")] + [
        (name, ctypes.c_int32)
        for name in ("surface_id", "pressure_source", "units", "precision")] + [
        ("summary", ctypes.c_double * 37)]


lib = ctypes.CDLL(LIBRARY)
lib.aw_last_message.restype = ctypes.c_char_p
lib.aw_version.restype = ctypes.c_char_p
lib.aw_tables_open.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]
lib.aw_tables_close.argtypes = [ctypes.c_void_p]
lib.aw_simulate.argtypes = [ctypes.c_void_p, ctypes.POINTER(Launch),
                            ctypes.POINTER(Conditions), ctypes.POINTER(Result), ctypes.c_void_p]
# A host that binds the functions itself passes the size of its own record.
INITS = (("aw_launch_init_sized", Launch), ("aw_conditions_init_sized", Conditions),
         ("aw_result_init_sized", Result))
for init, record in INITS:
    getattr(lib, init).argtypes = [ctypes.c_void_p, ctypes.c_uint32]


def initialised(record):
    value = record()
    init = next(name for name, kind in INITS if kind is record)
    getattr(lib, init)(ctypes.byref(value), ctypes.sizeof(record))
    return value


def open_tables(directory):
    handle = ctypes.c_void_p()
    status = lib.aw_tables_open(directory.encode() if directory else None, ctypes.byref(handle))
    return status, handle


def simulate(tables, ball_speed=167.0, launch=10.9, back_spin=2686.0, surface=None, **conditions):
    l, c, r = initialised(Launch), initialised(Conditions), initialised(Result)
    l.ball_speed, l.launch, l.back_spin = ball_speed, launch, back_spin
    for name, value in conditions.items():
        setattr(c, name, value)
    if surface is not None:
        c.surface_name = surface.encode()
    status = lib.aw_simulate(tables, ctypes.byref(l), ctypes.byref(c), ctypes.byref(r), None)
    return status, r


class Embedding(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        status, cls.tables = open_tables(DATA)
        assert status == AW_OK, lib.aw_last_message()

    @classmethod
    def tearDownClass(cls):
        lib.aw_tables_close(cls.tables)

    def test_record_sizes_are_the_hosts(self):
        for _, record in INITS:
            self.assertEqual(initialised(record).size, ctypes.sizeof(record), record.__name__)

    def test_metric_chosen_after_the_init_keeps_the_default_air(self):
        self.assertTrue(math.isnan(initialised(Conditions).temperature))
        status, imperial = simulate(self.tables)
        self.assertEqual(status, AW_OK)
        status, metric = simulate(self.tables, ball_speed=167.0 * 1760.0 / 1.0936 / 3600.0,
                                  units=1)
        self.assertEqual(status, AW_OK)
        self.assertEqual(metric.air_density, imperial.air_density)
        self.assertAlmostEqual(metric.carry * 1.0936, imperial.carry, places=9)

    def test_a_result_of_an_earlier_shorter_layout(self):
        class EarlierResult(ctypes.Structure):  # without the summary
            _fields_ = Result._fields_[:-1]

        class Guarded(ctypes.Structure):
            _fields_ = [("result", EarlierResult), ("guard", ctypes.c_uint8 * 16)]

        held = Guarded()
        ctypes.memset(ctypes.byref(held), 0xA5, ctypes.sizeof(held))
        lib.aw_result_init_sized(ctypes.byref(held.result), ctypes.sizeof(EarlierResult))
        l, c = initialised(Launch), initialised(Conditions)
        l.ball_speed, l.launch, l.back_spin = 167.0, 10.9, 2686.0
        status = lib.aw_simulate(self.tables, ctypes.byref(l), ctypes.byref(c),
                                 ctypes.cast(ctypes.byref(held.result), ctypes.POINTER(Result)),
                                 None)
        self.assertEqual(status, AW_OK, lib.aw_last_message())
        self.assertEqual(held.result.carry, simulate(self.tables)[1].carry)
        self.assertEqual(held.result.size, ctypes.sizeof(EarlierResult))
        self.assertEqual(list(held.guard), [0xA5] * 16)

    def test_a_drive(self):
        status, result = simulate(self.tables)
        self.assertEqual(status, AW_OK)
        self.assertGreater(result.carry, 200.0)
        self.assertEqual(result.summary[5], result.carry)
        self.assertEqual(result.surface_id, 5)

    def test_failures_are_statuses_with_messages(self):
        status, handle = open_tables("/nonexistent/arcwell-data")
        self.assertEqual(status, AW_DATA_ERROR)
        self.assertFalse(handle.value)
        self.assertIn(b"/nonexistent/arcwell-data", lib.aw_last_message())

        status, result = simulate(self.tables, surface="moon-dust")
        self.assertEqual(status, AW_INVALID_INPUT)
        self.assertIn(b"moon-dust", lib.aw_last_message())
        self.assertEqual(result.carry, 0.0)

        status, _ = simulate(self.tables, ball_speed=-5.0)
        self.assertEqual(status, AW_OUT_OF_RANGE)

    def test_many_threads_on_shared_tables(self):
        shots = [dict(ball_speed=70.0 + 9.0 * k, launch=9.0 + k, back_spin=2500.0 + 300.0 * k,
                      surface_id=1 + k % 8, wind_speed=1.5 * k, wind_from=40.0 * k)
                 for k in range(12)]
        expected = [bytes(simulate(self.tables, **s)[1]) for s in shots]
        seen, errors = [], []

        def run():
            try:
                seen.append([bytes(simulate(self.tables, **s)[1]) for s in shots])
            except Exception as error:  # noqa: BLE001 - reported below
                errors.append(error)

        threads = [threading.Thread(target=run) for _ in range(8)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(timeout=60)
        self.assertEqual(errors, [])
        self.assertEqual(len(seen), 8)
        for results in seen:
            self.assertEqual(results, expected)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
