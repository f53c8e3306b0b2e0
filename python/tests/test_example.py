import os
import re
import subprocess
import sys

from conftest import built


def test_launch_sweep_finds_the_best_pair_and_saves_its_picture(data_dir, tmp_path):
    script = os.path.join(built("ARCWELL_SOURCE_DIR"), "examples", "launch_sweep.py")
    picture = tmp_path / "sweep.png"
    run = subprocess.run([sys.executable, script, "--ball-speed", "150", "--launch", "8", "20", "4",
                          "--spin", "2000", "4000", "1000", "--data", data_dir,
                          "--output", str(picture)],
                         capture_output=True, text=True, check=True)
    assert "12 shots at 150 mph, 0 failed" in run.stdout
    best = re.search(r"best carry [\d.]+ yd at launch ([\d.]+) deg, back spin (\d+) rpm",
                     run.stdout)
    assert best and float(best[1]) in (8, 12, 16, 20) and int(best[2]) in (2000, 3000, 4000)
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
