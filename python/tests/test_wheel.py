"""The wheel as a user gets it: built by python3 -m build from this tree,
installed into a fresh virtual environment, and imported from outside the
tree, where it must compute the command-line program's numbers from its own
data alone."""

import csv
import json
import os
import subprocess
import sys
import zipfile

import pytest

from conftest import built

CHECK = r"""
import importlib.metadata, json, sys
import arcwell, pandas

shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0)
shots = arcwell.simulate_many(pandas.read_csv(sys.argv[1]), jobs=2)
print(json.dumps({
    "file": arcwell.__file__,
    "version": arcwell.__version__,
    "metadata_version": importlib.metadata.version("arcwell"),
    "license": importlib.metadata.metadata("arcwell")["License"],
    "license_file": any(str(f).endswith("licenses/LICENSE")
                        for f in importlib.metadata.files("arcwell")),
    "aero_file": arcwell.Tables().aero_file,
    "surfaces": [surface.name for surface in arcwell.Tables().surfaces],
    "summary": {name: value.hex() for name, value in shot.summary.to_dict().items()},
    "result": {name: float(value).hex() for name, value in shot.to_dict().items()
               if isinstance(value, (int, float))},
    "names": shots["name"].tolist(),
    "errors": shots["error"].dropna().tolist(), "carries": shots["carry"].tolist(),
}))
"""


def missing_tools():
    for module in ("build", "venv", "ensurepip"):
        try:
            __import__(module)
        except ImportError:
            return f"python3 -m {module} is not available (Debian: python3-build, python3-venv)"
    return None


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """The venv's interpreter, with the one wheel of this test run installed."""
    reason = missing_tools()
    if reason:
        pytest.skip(reason)
    source = built("ARCWELL_SOURCE_DIR")
    out = tmp_path_factory.mktemp("wheel")
    # A kept build directory makes a rerun compile only what changed.
    subprocess.run([sys.executable, "-m", "build", "--no-isolation", "--wheel",
                    "--outdir", str(out), f"-Cbuild-dir={built('ARCWELL_WHEEL_BUILD_DIR')}",
                    source], check=True, capture_output=True, cwd=out)
    (wheel,) = out.glob("arcwell-*.whl")
    venv = tmp_path_factory.mktemp("venv")
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)],
                   check=True, capture_output=True)
    python = str(venv / "bin" / "python")
    subprocess.run([python, "-m", "pip", "install", "--no-index", "--quiet", str(wheel)],
                   check=True, capture_output=True)
    return wheel, venv, python


def outside_the_tree():
    environment = {k: v for k, v in os.environ.items() if not k.startswith("PYTHON")}
    environment["PYTHONNOUSERSITE"] = "1"
    environment["PYTHONDONTWRITEBYTECODE"] = "1"
    return environment


def test_wheel_carries_the_package_and_its_data_and_names_no_build_place(installed):
    wheel, _, _ = installed
    with zipfile.ZipFile(wheel) as archive:
        names = archive.namelist()
        config = archive.read("arcwell/_config.py").decode()
    for name in ("arcwell/__init__.py", "arcwell/py.typed", "arcwell/data/aero.bin",
                 "arcwell/data/grnd.bin", "arcwell/data/surfaces.csv"):
        assert name in names
    assert any(n.startswith("arcwell/_arcwell.") and n.endswith(".so") for n in names)
    assert built("ARCWELL_SOURCE_DIR") not in config


def test_installed_wheel_gives_the_programs_shot_to_the_bit(installed, tmp_path):
    _, venv, python = installed
    source = built("ARCWELL_SOURCE_DIR")
    run = subprocess.run([python, "-c", CHECK, os.path.join(source, "examples", "shots.csv")],
                         capture_output=True, text=True, cwd=tmp_path, env=outside_the_tree())
    assert run.returncode == 0, run.stderr
    got = json.loads(run.stdout)

    site = os.path.realpath(venv)
    assert os.path.realpath(got["file"]).startswith(site + os.sep)
    package = os.path.dirname(os.path.realpath(got["file"]))
    assert os.path.realpath(got["aero_file"]) == os.path.join(package, "data", "aero.bin")
    assert got["version"] == got["metadata_version"]
    assert got["license"] == "Apache-2.0" and got["license_file"]
    assert "firm-fairway" in got["surfaces"]  # the names file travels with the tables

    if not os.environ.get("ARCWELL_CLI"):
        pytest.skip("the arcwell program is not built (ARCWELL_BUILD_APPS=OFF)")
    program = subprocess.run([os.environ["ARCWELL_CLI"], "shot", "--ball-speed", "167", "--launch",
                              "10.9", "--back-spin", "2686", "--json", "--raw"],
                             capture_output=True, text=True, check=True)
    # The program writes the 37 values under "raw" and the named ones under
    # "result", each exact but a zero without its sign, and an undefined one
    # (NaN) as null.
    expected = json.loads(program.stdout)
    for ours, theirs in ((got["summary"], expected["raw"]), (got["result"], expected["result"])):
        unsigned = {name: (float.fromhex(ours[name]) + 0.0).hex() for name in theirs}
        assert theirs and unsigned == {name: float("nan" if value is None else value).hex()
                                       for name, value in theirs.items()}

    # The command line's CSV, kebab-case header and all, as shipped.
    with open(os.path.join(source, "examples", "shots.csv"), newline="") as file:
        names = [row["name"] for row in csv.DictReader(file)]
    assert got["names"] == names and got["errors"] == []
    assert all(100.0 < carry < 300.0 for carry in got["carries"])
