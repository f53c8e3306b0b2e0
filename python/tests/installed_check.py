"""The installed package: python3 installed_check.py SITE_DIR DATA_DIR.

Imports arcwell from SITE_DIR, checks that the data it finds by default is
DATA_DIR (the one under the same prefix), that its extension needs neither of
the project's shared libraries, and simulates a shot with it."""

import os
import subprocess
import sys
import tempfile

site_dir, data_dir = (os.path.realpath(p) for p in sys.argv[1:3])
sys.path.insert(0, site_dir)
sys.path.insert(1, os.path.dirname(os.path.abspath(__file__)))

import arcwell  # noqa: E402
import synthetic  # noqa: E402

failures = []
if not os.path.realpath(arcwell.__file__).startswith(site_dir + os.sep):
    failures.append(f"arcwell imported from {arcwell.__file__}, not from {site_dir}")
os.environ.pop("ARCWELL_DATA", None)
found = arcwell.installed_data_directory()
if os.path.realpath(found) != data_dir:
    failures.append(f"the installed data found in {found}, not {data_dir}")

dynamic = subprocess.run(["readelf", "-d", arcwell._arcwell.__file__], check=True,
                         capture_output=True, text=True).stdout
needed = [line for line in dynamic.splitlines() if "(NEEDED)" in line]
if any("libarcwell" in line for line in needed):
    failures.append("the extension needs a shared library of the project:\n" + "\n".join(needed))

with tempfile.TemporaryDirectory() as scratch:
    shot = arcwell.simulate(ball_speed=167.0, launch=10.9, back_spin=2686.0,
                            tables=synthetic.write_tables(scratch))
    if not 250.0 < shot.carry < 300.0:
        failures.append(f"implausible carry {shot.carry} yd")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print("the installed package works")
sys.exit(1 if failures else 0)
