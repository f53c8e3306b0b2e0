#!/usr/bin/env python3
"""Reads the shipped aero.bin and grnd.bin with an independent reader of their
byte layouts and checks what the library needs of their content: the aero grids
in the mesh form the coefficient lookup validates (same strictly increasing spin
ratios in every row, same strictly increasing Reynolds numbers in every column),
a grid that covers every launch the library accepts, finite coefficients, and a
complete ground table whose id 5 row can roll (positive stimp)."""

import math
import struct
import sys


def fail(message):
    print(f"check_layout: {message}", file=sys.stderr)
    sys.exit(1)


def read_aero(path):
    blob = open(path, "rb").read()
    offset = 3
    srp_a, srp_b = struct.unpack_from("<2d", blob, offset)
    offset += 16
    tables = []
    for name in ("tableI", "tableX"):
        rows, cols = struct.unpack_from("<2i", blob, offset)
        offset += 8
        cells = [struct.unpack_from("<5d", blob, offset + 40 * k) for k in range(rows * cols)]
        offset += 40 * rows * cols
        tables.append((name, rows, cols, cells))
    if offset != len(blob):
        fail(f"{path}: {len(blob) - offset} bytes after the second table")
    return srp_a, srp_b, tables


def check_aero(path):
    srp_a, srp_b, tables = read_aero(path)
    for name, rows, cols, cells in tables:
        if rows < 2 or cols < 2:
            fail(f"{name}: {rows} x {cols} grid, the lookup needs at least 2 x 2")
        cell = lambda i, j: cells[i * cols + j]  # stored row after row
        spin = [cell(0, j)[0] for j in range(cols)]
        reynolds = [cell(i, 0)[1] for i in range(rows)]
        for i in range(rows):
            for j in range(cols):
                s, re, cl, cd, cm = cell(i, j)
                if s != spin[j] or re != reynolds[i]:
                    fail(f"{name}: cell ({i + 1}, {j + 1}) breaks the mesh form")
                if not all(math.isfinite(v) for v in (cl, cd, cm)) or cd <= 0.0 or cl < 0.0:
                    fail(f"{name}: cell ({i + 1}, {j + 1}) has cl {cl}, cd {cd}, cm {cm}")
        for what, grid in (("spin-ratio", spin), ("Reynolds", reynolds)):
            if any(b <= a for a, b in zip(grid, grid[1:])):
                fail(f"{name}: the {what} grid is not strictly increasing")
        # A 200 mph drive in cold air is Re ~3e5; a slow wedge near its apex is
        # ~2e4; spin ratios of full shots reach ~1.
        if reynolds[0] > 2.0e4 or reynolds[-1] < 3.0e5 or spin[0] > 0.0 or spin[-1] < 1.0:
            fail(f"{name}: grid Re {reynolds[0]}..{reynolds[-1]}, S {spin[0]}..{spin[-1]} does not cover full shots")
    for re in (2.0e4, 1.0e5, 3.0e5):
        if srp_a / re + srp_b <= 0.0:
            fail(f"srpA {srp_a}, srpB {srp_b}: the normalisation is not positive at Re {re}")


def check_ground(path):
    blob = open(path, "rb").read()
    if len(blob) != 484:
        fail(f"{path}: {len(blob)} bytes, expected 484")
    ids = struct.unpack_from("<8i", blob, 4)
    columns = [struct.unpack_from("<8d", blob, 36 + 64 * k) for k in range(7)]
    if ids.count(5) != 1:
        fail(f"{path}: id 5 appears {ids.count(5)} times")
    row = ids.index(5)
    c1, c2, c3, layer, mu, stimp, iso = (column[row] for column in columns)
    if not all(math.isfinite(v) for column in columns for v in column):
        fail(f"{path}: a value is not finite")
    if min(c1, c2, c3, layer, mu, stimp, iso) <= 0.0:
        fail(f"{path}: the id 5 row has a value that is not positive")


if __name__ == "__main__":
    data_dir = sys.argv[1]
    check_aero(f"{data_dir}/aero.bin")
    check_ground(f"{data_dir}/grnd.bin")
