#!/usr/bin/env python3
"""Writes the two data files the library reads, aero.bin and grnd.bin, from the
human-readable sources in data/ (aero_cl.csv, aero_cd.csv, aero_norm.csv,
ground.csv).

Standard library only. The output depends on nothing but the source files: no
time stamps, no locale, and every number is parsed from its decimal text, so two
runs on any IEEE-754 machine give identical bytes (the committed files are checked
against a fresh run by the data test).

Layouts (little-endian, no padding):

aero.bin   3 bytes lead-in, srpA and srpB (2 doubles), then two tables (the
           orientation-0 table first, then the orientation-pi/2 table the flight
           uses): rows p and columns q (2 int32), then p*q cells of five doubles
           (srpStar, re, cl, cd, cm) stored row after row, (1,1), (1,2), ...,
           (1,q), (2,1), ... Rows are Reynolds numbers, columns normalised spin
           ratios.
grnd.bin   header int32 (the row count), 8 int32 ids, then seven columns of 8
           doubles: c1, c2, c3, len, mu, stimp, xisofac (484 bytes).
"""

import argparse
import csv
import math
import os
import struct
import sys

LEAD_IN = b"AW1"  # never interpreted by the reader; marks the layout version
GROUND_ROWS = 8
GROUND_COLUMNS = ("c1", "c2", "c3", "len", "mu", "stimp", "xisofac")


class SourceError(Exception):
    pass


def data_lines(path):
    """The lines of a source file without comment lines (# ...) and blank lines."""
    with open(path, newline="", encoding="utf-8") as handle:
        return [line for line in handle if line.strip() and not line.lstrip().startswith("#")]


def number(text, where):
    try:
        value = float(text)
    except ValueError:
        raise SourceError(f"{where}: '{text}' is not a number") from None
    if not math.isfinite(value):
        raise SourceError(f"{where}: '{text}' is not finite")
    return value


def strictly_increasing(values, what, path):
    if any(b <= a for a, b in zip(values, values[1:])):
        raise SourceError(f"{path}: the {what} grid must be strictly increasing")


def read_matrix(path):
    """A coefficient matrix: header 're' followed by the spin-ratio grid, then one
    row per Reynolds number."""
    rows = list(csv.reader(data_lines(path)))
    if not rows or rows[0][0].strip() != "re":
        raise SourceError(f"{path}: the first data line must start with 're'")
    spin = [number(t, f"{path} header") for t in rows[0][1:]]
    reynolds, values = [], []
    for k, row in enumerate(rows[1:], start=2):
        if len(row) != len(spin) + 1:
            raise SourceError(f"{path}: data line {k} has {len(row)} fields, expected {len(spin) + 1}")
        reynolds.append(number(row[0], f"{path} line {k}"))
        values.append([number(t, f"{path} line {k}") for t in row[1:]])
    if len(spin) < 2 or len(reynolds) < 2:
        raise SourceError(f"{path}: the lookup needs at least two rows and two columns")
    strictly_increasing(spin, "spin-ratio", path)
    strictly_increasing(reynolds, "Reynolds-number", path)
    return spin, reynolds, values


def read_norm(path):
    rows = list(csv.reader(data_lines(path)))
    if not rows or [t.strip() for t in rows[0]] != ["name", "value"]:
        raise SourceError(f"{path}: the first data line must be 'name,value'")
    values = {row[0].strip(): number(row[1], f"{path} {row[0]}") for row in rows[1:]}
    if set(values) != {"srpA", "srpB"}:
        raise SourceError(f"{path}: expected exactly srpA and srpB")
    return values["srpA"], values["srpB"]


def spin_moment(spin_ratio):
    # The flight always takes the moment coefficient from this law of the spin
    # ratio, never from the table; storing the same law keeps the table honest
    # for readers that do use it.
    return 0.0033 * spin_ratio + (0.0157 * spin_ratio) * spin_ratio


def aero_bytes(source_dir):
    spin, reynolds, lift = read_matrix(os.path.join(source_dir, "aero_cl.csv"))
    spin_d, reynolds_d, drag = read_matrix(os.path.join(source_dir, "aero_cd.csv"))
    if spin_d != spin or reynolds_d != reynolds:
        raise SourceError("aero_cl.csv and aero_cd.csv must use the same grids")
    srp_a, srp_b = read_norm(os.path.join(source_dir, "aero_norm.csv"))
    # No orientation-resolved wind-tunnel data exist for a ball that meets the
    # symmetry rule, so both orientations carry the same coefficients.
    table = bytearray(struct.pack("<2i", len(reynolds), len(spin)))
    for i, re in enumerate(reynolds):
        for j, s in enumerate(spin):
            table += struct.pack("<5d", s, re, lift[i][j], drag[i][j], spin_moment(s))
    return LEAD_IN + struct.pack("<2d", srp_a, srp_b) + bytes(table) + bytes(table)


def ground_bytes(source_dir):
    path = os.path.join(source_dir, "ground.csv")
    rows = list(csv.DictReader(data_lines(path)))
    if len(rows) != GROUND_ROWS:
        raise SourceError(f"{path}: expected {GROUND_ROWS} rows, found {len(rows)}")
    missing = {"id", *GROUND_COLUMNS} - set(rows[0])
    if missing:
        raise SourceError(f"{path}: missing columns {sorted(missing)}")
    ids = []
    for row in rows:
        try:
            ids.append(int(row["id"]))
        except ValueError:
            raise SourceError(f"{path}: id '{row['id']}' is not an integer") from None
    if len(set(ids)) != len(ids):
        raise SourceError(f"{path}: ids must be distinct")
    out = bytearray(struct.pack("<i", GROUND_ROWS))
    out += struct.pack("<8i", *ids)
    for column in GROUND_COLUMNS:
        out += struct.pack("<8d", *(number(row[column], f"{path} id {row['id']} {column}") for row in rows))
    return bytes(out)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sources", default=os.path.join(here, "..", "data"),
                        help="directory holding the CSV sources (default: data/)")
    parser.add_argument("--out", default=None, help="output directory (default: the sources directory)")
    args = parser.parse_args(argv)
    out_dir = args.out or args.sources
    try:
        files = {"aero.bin": aero_bytes(args.sources), "grnd.bin": ground_bytes(args.sources)}
    except (SourceError, OSError) as error:
        print(f"generate_data: {error}", file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(out_dir, name), "wb") as handle:
            handle.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
