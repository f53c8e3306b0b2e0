import os
import pickle

import pytest

import arcwell
from arcwell import _config, _tables


def test_loads_by_directory_or_by_files(data_dir):
    by_directory = arcwell.Tables(data_dir)
    by_files = arcwell.Tables(os.path.join(data_dir, "aero.bin"),
                              os.path.join(data_dir, "grnd.bin"))
    assert by_directory.surfaces == by_files.surfaces == [3, 5, 0, 0, 0, 0, 0, 0]
    assert by_directory.ground_file == by_files.ground_file


def test_default_is_the_first_directory_holding_both_files(data_dir, tmp_path, monkeypatch):
    half = tmp_path / "half"
    half.mkdir()
    (half / "aero.bin").write_bytes(open(os.path.join(data_dir, "aero.bin"), "rb").read())
    monkeypatch.setattr(_config, "DATA_DIRS", [str(tmp_path / "absent"), str(half), data_dir,
                                               str(tmp_path)])
    assert arcwell.Tables().aero_file == os.path.join(data_dir, "aero.bin")

    monkeypatch.setattr(_config, "DATA_DIRS", [str(tmp_path / "absent"), str(half)])
    with pytest.raises(arcwell.Error) as raised:
        arcwell.Tables()
    assert str(tmp_path / "absent") in str(raised.value) and str(half) in str(raised.value)


def test_file_errors_carry_the_report(tmp_path, data_dir):
    with pytest.raises(arcwell.Error, match="^cannot open .*grnd.bin: No such file or directory"):
        arcwell.Tables(tmp_path)
    (tmp_path / "grnd.bin").write_bytes(open(os.path.join(data_dir, "grnd.bin"), "rb").read())
    (tmp_path / "aero.bin").write_bytes(b"AW1")  # cut short after its lead-in
    with pytest.raises(arcwell.Error):
        arcwell.Tables(tmp_path)


def test_pickles_as_file_names_and_loads_once(data_dir):
    tables = arcwell.Tables(data_dir)
    loads = _tables._cache.loads
    first, second = pickle.loads(pickle.dumps(tables)), pickle.loads(pickle.dumps(tables))
    assert first is second and first is not tables
    assert first.aero_file == tables.aero_file
    assert _tables._cache.loads == loads + 1
    assert _tables.resolve(data_dir) is first
