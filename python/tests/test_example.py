import os
import re
import subprocess
import sys

from conftest import built

SCRIPT = os.path.join(built("ARCWELL_SOURCE_DIR"), "examples", "launch_sweep.py")


def run(data_dir, picture, *flags):
    return subprocess.run([sys.executable, SCRIPT, "--ball-speed", "150", *flags,
                           "--data", data_dir, "--output", str(picture)],
                          capture_output=True, text=True, check=True).stdout


def test_launch_sweep_reports_the_optimum_and_saves_its_picture(data_dir, tmp_path):
    picture = tmp_path / "sweep.png"
    out = run(data_dir, picture, "--launch", "8", "30", "2", "--spin", "1000", "4000", "500")
    best = re.search(r"longest carry at 150 mph \(\d+ shots\): [\d.]+ yd at launch ([\d.]+) deg, "
                     r"back spin (\d+) rpm", out)
    assert best and 8 < float(best[1]) < 30 and 1000 < int(best[2]) < 4000, out
    assert "inside every range" in out, out
    assert "a sweep of 84 shots, 0 failed" in out, out
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_launch_sweep_says_when_the_optimum_is_on_a_bound(data_dir, tmp_path):
    out = run(data_dir, tmp_path / "edge.png", "--launch", "6", "12", "2", "--spin", "1500",
              "3000", "500")
    assert "on a bound: launch at its high end (12)" in out, out
