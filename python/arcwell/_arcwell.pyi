# Types of the extension module, for type checkers; the package's modules
# are the public interface.
from os import PathLike
from typing import Any, Sequence

import numpy

class Error(Exception):
    report: str

class InvalidInput(Error, ValueError): ...
class OutOfRange(Error, ValueError): ...

class Tables:
    def __init__(self, aero_file: str | PathLike[str], ground_file: str | PathLike[str]) -> None: ...
    @staticmethod
    def installed_data_directory() -> PathLike[str]: ...
    @property
    def surfaces(self) -> list[int]: ...
    @property
    def surface_list(self) -> list[tuple[int, str, str]]: ...

def simulate(tables: Tables, inputs: dict[str, object], units: str,
             precision: str) -> dict[str, Any]: ...
def simulate_many(tables: Tables, table: dict[str, numpy.ndarray],
                  surfaces: Sequence[str] | None, rows: int, jobs: int, units: str,
                  precision: str) -> tuple[numpy.ndarray, list[tuple[int, str]]]: ...
def optimize(tables: Tables, conditions: dict[str, object], units: str, precision: str,
             objective: str, launch: tuple[float, float], spin: tuple[float, float],
             landing_angle: tuple[float, float] | None, apex_height: tuple[float, float] | None,
             target_offline: float | None, spin_axis: tuple[float, float],
             max_shots: int) -> dict[str, Any]: ...

def input_column(header: str, mapping: Sequence[tuple[str, str]]
                 ) -> tuple[str, str | None, float, bool] | None: ...
def converted_column(values: numpy.ndarray, keyword: str, scale: float, from_units: str,
                     to_units: str) -> numpy.ndarray: ...

INPUTS: list[dict[str, Any]]
SCHEMA_VERSION: int
RESULT_FIELDS: tuple[str, ...]
SUMMARY_FIELDS: tuple[str, ...]
PATH_FIELDS: tuple[str, ...]
