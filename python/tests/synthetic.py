"""Data files for tests and measurements that need whole, realistic shots
without the shipped data: a smooth aero table shaped like a dimpled ball's and
a firm fairway, written byte for byte as the C++ tests' fixtures write them."""

import math
import os
import struct

# Normalised spin ratio by Reynolds number; srpA / Re + srpB is 1 at Re = 1e5.
SRP_STAR = [0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5]
RE = [2e4, 3e4, 4e4, 5e4, 6e4, 7e4, 8e4, 1e5, 1.25e5, 1.5e5, 1.75e5, 2e5, 2.5e5, 3e5]
SRP_A = 1000.0
SRP_B = 0.99

# Per unit mass: c1, c2, c3, len, mu, stimp, xisofac.
FIRM_FAIRWAY = (1e10, 4e6, 2e7, 0.01, 0.4, 3.0, 1.0)
SOFT = (1e10, 4e7, 2e7, 0.01, 0.4, 2.0, 1.0)


def aero_bytes():
    """aero.bin: lead-in, srpA, srpB, then the same table twice (tableI and
    tableX), each as its extents and its cells row after row."""
    cells = []
    for r in RE:
        crisis = 1.0 / (1.0 + math.exp((r - 6e4) / 6e3))
        for s in SRP_STAR:
            cl = 0.25 * (1.0 - math.exp(-s / 0.1)) * (1.0 + 0.05 * r / 3e5)
            cd = 0.21 + 0.06 * crisis + 0.15 * s
            cells.append((s, r, cl, cd, 0.0))
    table = struct.pack("<ii", len(RE), len(SRP_STAR))
    table += b"".join(struct.pack("<5d", *cell) for cell in cells)
    return b"AW1" + struct.pack("<dd", SRP_A, SRP_B) + table + table


def ground_bytes(rows):
    """grnd.bin: header 8, eight ids, then each of the seven value columns for
    eight rows; `rows` is a list of (id, values) with at most eight entries."""
    rows = list(rows) + [(0, (0.0,) * 7)] * (8 - len(rows))
    data = struct.pack("<i", 8) + struct.pack("<8i", *(row[0] for row in rows))
    for column in range(7):
        data += struct.pack("<8d", *(row[1][column] for row in rows))
    return data


def write_tables(directory):
    """Writes aero.bin and grnd.bin (a soft surface with id 3, then the firm
    fairway with id 5) into `directory` and returns it."""
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "aero.bin"), "wb") as out:
        out.write(aero_bytes())
    with open(os.path.join(directory, "grnd.bin"), "wb") as out:
        out.write(ground_bytes([(3, SOFT), (5, FIRM_FAIRWAY)]))
    return directory
