import json

import pytest

import arcwell

MESSAGE = {"DeviceID": "monitor", "Units": "Yards", "ShotNumber": 7, "APIversion": "1",
           "BallData": {"Speed": 147.5, "SpinAxis": -13.2, "TotalSpin": 3250.0, "HLA": 2.3,
                        "VLA": 14.3, "CarryDistance": 256.5},
           "ShotDataOptions": {"ContainsBallData": True, "ContainsClubData": False}}


def test_a_message_is_the_shot_its_ball_data_describes(tables):
    keywords = arcwell.from_open_connect(json.dumps(MESSAGE))
    assert keywords == dict(ball_speed=147.5, launch=14.3, direction=2.3, total_spin=3250.0,
                            spin_axis=-13.2, units="imperial")
    shot = arcwell.simulate(**keywords, tables=tables)
    same = arcwell.simulate(ball_speed=147.5, launch=14.3, direction=2.3, total_spin=3250.0,
                            spin_axis=-13.2, tables=tables)
    assert list(shot.summary) == list(same.summary) and shot.carry_offline < 0.0  # curves left
    metric = arcwell.from_open_connect(dict(MESSAGE, Units="Metres"))
    assert metric["units"] == "metric" and metric["ball_speed"] == 147.5


@pytest.mark.parametrize("message, words", [
    ("{not json", "not JSON"),
    ({"Units": "Yards"}, "BallData"),
    (dict(MESSAGE, BallData={"VLA": 14.3, "BackSpin": 3000.0}), "Speed"),
    (dict(MESSAGE, BallData={"Speed": 150.0, "BackSpin": 3000.0}), "VLA"),
    (dict(MESSAGE, BallData={"Speed": 150.0, "VLA": 12.0}), "[Ss]pin"),
    (dict(MESSAGE, BallData={"Speed": "fast", "VLA": 12.0, "BackSpin": 1.0}), "Speed"),
    (dict(MESSAGE, Units="Furlongs"), "Furlongs"),
    ('{"BallData":{"Speed":' + "[" * 100000 + "]" * 100000 + "}}", "nested too deeply"),
], ids=["not json", "no ball data", "no speed", "no vla", "no spin", "speed not a number",
        "unknown units", "nested 100000 deep"])
def test_messages_that_are_no_shot(message, words):
    with pytest.raises(arcwell.InvalidInput, match=words):
        arcwell.from_open_connect(message)
