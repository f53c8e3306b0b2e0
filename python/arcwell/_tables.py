from __future__ import annotations

import os
import threading
from typing import Union

from . import _arcwell, _config

# A file or directory name, as open() takes it.
FilePath = Union[str, "os.PathLike[str]"]

_FILES = ("aero.bin", "grnd.bin")


def data_dirs() -> list[str]:
    """The directories searched for the data files when none are named, in order."""
    here = os.path.dirname(os.path.abspath(__file__))
    seen = []
    for directory in _config.DATA_DIRS:
        directory = os.path.normpath(os.path.join(here, directory))
        if directory not in seen:
            seen.append(directory)
    return seen


def _default_dir() -> str:
    searched = data_dirs()
    for directory in searched:
        if all(os.path.isfile(os.path.join(directory, name)) for name in _FILES):
            return directory
    raise _arcwell.Error("no aero.bin and grnd.bin in any of: " + ", ".join(searched))


class Tables:
    """Both data files, read once; share one Tables among any number of shots.

    Tables() finds the installed data (share/arcwell under the install
    prefix, then the source tree's data/); Tables(directory) reads aero.bin
    and grnd.bin there; Tables(aero_file, ground_file) names the two files.
    Raises arcwell.Error when a file is missing or malformed.

    A Tables pickles as its two file names: a Dask worker that receives one
    loads the files once and reuses them for every later task.
    """

    def __init__(self, path: FilePath | None = None, ground_file: FilePath | None = None) -> None:
        if ground_file is None:
            directory = _default_dir() if path is None else os.fspath(path)
            aero_file = os.path.join(directory, _FILES[0])
            ground_file = os.path.join(directory, _FILES[1])
        elif path is None:
            raise TypeError("Tables(aero_file, ground_file) needs the aero file as well")
        else:
            aero_file = path
        self.aero_file = os.path.abspath(os.fspath(aero_file))
        self.ground_file = os.path.abspath(os.fspath(ground_file))
        self._native = _arcwell.Tables(self.aero_file, self.ground_file)

    @property
    def surfaces(self) -> list[int]:
        """Ids of the surfaces in the ground table, in file order (unused rows are 0)."""
        return self._native.surfaces

    def __reduce__(self):
        return (_cached, (self.aero_file, self.ground_file))

    def __repr__(self):
        return f"arcwell.Tables({self.aero_file!r}, {self.ground_file!r})"


class _Cache:
    """Tables by file names, loaded once per process. The lock makes it once
    even when several threads of a Dask worker ask at the same time."""

    def __init__(self):
        self._lock = threading.Lock()
        self._tables = {}
        self.loads = 0

    def get(self, aero_file, ground_file):
        key = (aero_file, ground_file)
        with self._lock:
            if key not in self._tables:
                self._tables[key] = Tables(aero_file, ground_file)
                self.loads += 1
            return self._tables[key]


_cache = _Cache()


def _cached(aero_file, ground_file):
    return _cache.get(aero_file, ground_file)


def resolve(tables: Tables | FilePath | None) -> Tables:
    """A Tables for a call's `tables` argument: a Tables as it is, a directory
    or None (the installed data) loaded once per process."""
    if isinstance(tables, Tables):
        return tables
    directory = _default_dir() if tables is None else os.path.abspath(os.fspath(tables))
    return _cached(os.path.join(directory, _FILES[0]), os.path.join(directory, _FILES[1]))
