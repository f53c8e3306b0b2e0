"""arcwell.optimize: the C++ API's optimiser, its shot the one simulate gives."""
import math

import pytest

import arcwell


def test_the_optimum_is_a_shot_simulate_gives(tables):
    best = arcwell.optimize(ball_speed=150.0, launch=(8.0, 20.0), spin=(2000.0, 4000.0),
                            landing_angle=(35.0, 60.0), tables=tables)
    assert best.feasible
    again = arcwell.simulate(ball_speed=150.0, launch=best.launch, back_spin=best.spin,
                             precision="fast", tables=tables)
    assert best.value == best.result.carry == again.carry
    assert best.result.to_dict() == again.to_dict()
    assert 35.0 - 0.01 <= best.result.landing_angle <= 60.0 + 0.01
    assert set(best.neighbourhood) == {"launch_step", "spin_step", "launch_down", "launch_up",
                                       "spin_down", "spin_up"}
    assert best.result.inputs["launch"] == best.launch


def test_bounds_and_units(tables):
    low = arcwell.optimize(ball_speed=160.0, launch=(6.0, 9.0), tables=tables)
    assert low.on_bound
    assert arcwell.Bound("launch", "high", 9.0) in low.bounds
    # metric in, metric out: the same search in other units
    metric = arcwell.optimize(ball_speed=160.0 * 0.4470454360725027, launch=(6.0, 9.0),
                              units="metric", tables=tables)
    assert metric.launch == pytest.approx(low.launch, abs=0.05)
    assert metric.value == pytest.approx(low.value / 1.0936000000000001, rel=1e-3)
    total = arcwell.optimize(ball_speed=160.0, objective="total", launch=(6.0, 20.0),
                             temperature=90.0, surface="firm-fairway", tables=tables)
    assert total.value == total.result.total
    aimed = arcwell.optimize(ball_speed=140.0, launch=(8.0, 20.0), spin=(2000.0, 4000.0),
                             target_offline=5.0, wind_speed=10.0, wind_from=270.0, tables=tables)
    assert math.isclose(aimed.result.carry_offline, 5.0, abs_tol=0.1)


def test_bad_requests(tables):
    with pytest.raises(arcwell.InvalidInput):
        arcwell.optimize(ball_speed=150.0, launch=(20.0, 10.0), tables=tables)
    with pytest.raises(ValueError):
        arcwell.optimize(ball_speed=150.0, objective="roll", tables=tables)
    with pytest.raises(TypeError):
        arcwell.optimize(ball_speed=150.0, back_spin=3000.0, tables=tables)
    with pytest.raises(arcwell.OutOfRange):
        arcwell.optimize(ball_speed=250.0, tables=tables)
