import os
import pickle
import shutil

import pytest

import arcwell
from arcwell import _tables


def test_loads_by_directory_or_by_files(data_dir):
    by_directory = arcwell.Tables(data_dir)
    by_files = arcwell.Tables(os.path.join(data_dir, "aero.bin"),
                              os.path.join(data_dir, "grnd.bin"))
    assert by_directory.surfaces == by_files.surfaces
    assert {3, 5} <= {s.id for s in by_files.surfaces}
    assert by_directory.ground_file == by_files.ground_file


def test_surface_names_ship_beside_the_tables(data_dir, tmp_path):
    for name in ("aero.bin", "grnd.bin"):
        shutil.copy(os.path.join(data_dir, name), tmp_path)
    (tmp_path / "surfaces.csv").write_text("id,name,description\n3,wet-links,soaked\n"
                                           "5,hard-pan,baked\n")
    surfaces = arcwell.Tables(tmp_path).surfaces
    assert arcwell.Surface(3, "wet-links", "soaked") in surfaces
    assert arcwell.Surface(5, "hard-pan", "baked") in surfaces


def test_default_is_the_librarys_lookup(data_dir, tmp_path, monkeypatch):
    monkeypatch.setenv("ARCWELL_DATA", data_dir)
    assert arcwell.installed_data_directory() == data_dir
    assert arcwell.Tables().aero_file == os.path.join(data_dir, "aero.bin")
    monkeypatch.setenv("ARCWELL_DATA", str(tmp_path))
    with pytest.raises(arcwell.Error, match="ARCWELL_DATA"):
        arcwell.Tables()


def test_file_errors_name_the_file_and_keep_the_report(tmp_path, data_dir):
    with pytest.raises(arcwell.Error) as raised:
        arcwell.Tables(tmp_path)
    assert str(raised.value).startswith(f"cannot open {tmp_path}") and raised.value.report
    shutil.copy(os.path.join(data_dir, "grnd.bin"), tmp_path)
    (tmp_path / "aero.bin").write_bytes(b"AW1")  # cut short after its lead-in
    with pytest.raises(arcwell.Error, match="aero.bin"):
        arcwell.Tables(tmp_path)


def test_pickles_as_file_names_and_loads_once(data_dir):
    tables = arcwell.Tables(data_dir)
    loads = _tables._cache.loads
    first, second = pickle.loads(pickle.dumps(tables)), pickle.loads(pickle.dumps(tables))
    assert first is second and first is not tables
    assert first.aero_file == tables.aero_file
    assert _tables._cache.loads == loads + 1
    assert _tables.resolve(data_dir) is first
