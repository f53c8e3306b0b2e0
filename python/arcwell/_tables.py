from __future__ import annotations

import os
import threading
from typing import NamedTuple, Union

from . import _arcwell

# A file or directory name, as open() takes it.
FilePath = Union[str, "os.PathLike[str]"]

_FILES = ("aero.bin", "grnd.bin")


class Surface(NamedTuple):
    """A surface of the ground table: its id, its name ("firm-fairway", as
    simulate(surface=...) takes it) and a description."""
    id: int
    name: str
    description: str


def installed_data_directory() -> str:
    """The directory Tables() reads: the one named by the ARCWELL_DATA
    environment variable, else the data installed with this package, else
    (for a package run from its build tree) the source tree's data/. Raises
    arcwell.Error naming the places looked in when none holds the files."""
    return os.fspath(_arcwell.Tables.installed_data_directory())


class Tables:
    """Both data files and the surfaces' names, read once; share one Tables
    among any number of shots.

    Tables() reads the installed data (see installed_data_directory());
    Tables(directory) reads aero.bin, grnd.bin and surfaces.csv there;
    Tables(aero_file, ground_file) names the two tables, the names file is
    looked for beside the ground file. Raises arcwell.Error naming the file
    and the cause when a file is missing or malformed.

    A Tables pickles as its two file names: a Dask worker that receives one
    loads the files once and reuses them for every later task.
    """

    def __init__(self, path: FilePath | None = None, ground_file: FilePath | None = None) -> None:
        if ground_file is None:
            directory = installed_data_directory() if path is None else os.fspath(path)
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
    def surfaces(self) -> list[Surface]:
        """The surfaces of the ground table, in file order."""
        return [Surface(*entry) for entry in self._native.surface_list]

    def __reduce__(self):
        return (_cached, (self.aero_file, self.ground_file))

    def __repr__(self) -> str:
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
    directory = installed_data_directory() if tables is None else os.fspath(tables)
    directory = os.path.abspath(directory)
    return _cached(os.path.join(directory, _FILES[0]), os.path.join(directory, _FILES[1]))
