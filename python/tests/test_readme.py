"""The README's Python examples run as written, from the top of the tree."""

import re
import subprocess
import sys

from conftest import built


def test_the_readmes_python_runs_as_written(tmp_path):
    source = built("ARCWELL_SOURCE_DIR")
    with open(f"{source}/README.md", encoding="utf-8") as file:
        blocks = re.findall(r"```python\n(.*?)```", file.read(), re.S)
    assert blocks
    for block in blocks:
        run = subprocess.run([sys.executable, "-c", block], cwd=source, capture_output=True,
                             text=True, timeout=120)
        assert run.returncode == 0, block + run.stderr
        if "OutOfRange" in block:
            assert "above the maximum of 11000 rpm" in run.stdout
