#!/usr/bin/python3
"""Calibrates the aero table: chooses the smooth corrections of the lift and
drag models of derive_tables.py (tensor-product cubic B-splines in spin ratio
and ln Re) by least squares against everything at once: the wind-tunnel points
as soft bounds within their published scatter, smoothness and monotonicity in
spin, and every field target with its band (the PGA and LPGA Tour rows,
altitude, temperature, wind, descent angles, slow players in thin and warm
air, the low-spin corner of a 160 mph drive).

    calibrate.py --check               the fast integrator against `arcwell batch`
    calibrate.py --fit [--write]       fit from the current corrections; --write
                                       stores them in data/aero_fit.csv
    calibrate.py --fit --without altitude,slow   leave groups of targets out
    calibrate.py --report              every target on the current tables
    calibrate.py --tradeoff [--figure docs/calibration_tradeoff.png]
                                       fits with and without target groups,
                                       their table and figure

Needs numpy and SciPy (Debian's python3-numpy and python3-scipy; run it with
/usr/bin/python3). The flights come from tools/flightsim.py, which reproduces
the library's launch flight; `--check` and the validation test confirm the
result through the library itself. After --write, run derive_tables.py and
generate_data.py to rebuild the shipped files.
"""

import argparse
import csv
import io
import math
import os
import subprocess
import sys
import time
from concurrent.futures import ProcessPoolExecutor

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
sys.path.insert(0, HERE)

import derive_tables as dt  # noqa: E402
import flightsim as fs  # noqa: E402

GRID = fs.Grid(dt.SPIN_GRID, dt.REYNOLDS_GRID)
LN_RE = [math.log(r) for r in dt.REYNOLDS_GRID]
# Spline values on the table's grid: the corrections are linear in their
# coefficients, table = base + Br C Bs^T.
BS = np.array([dt.bspline_basis(dt.SPIN_KNOTS, s) for s in dt.SPIN_GRID])
BR = np.array([dt.bspline_basis(dt.RE_KNOTS, x) for x in LN_RE])
BASE_CL = np.array([[dt.lift(s, re) for s in dt.SPIN_GRID] for re in dt.REYNOLDS_GRID])
BASE_CD = np.array([[dt.drag(s, re) for s in dt.SPIN_GRID] for re in dt.REYNOLDS_GRID])
NS, NR = BS.shape[1], BR.shape[1]
# Lift keeps no spline that is non-zero at S = 0 (no lift without spin).
N_CL = NR * (NS - 1)
N_CD = NR * NS
N_PARAMS = N_CL + N_CD


def unpack(p):
    ccl = np.zeros((NR, NS))
    ccl[:, 1:] = p[:N_CL].reshape(NR, NS - 1)
    ccd = p[N_CL:].reshape(NR, NS)
    return ccl, ccd


def pack(fit):
    ccl = np.array(fit["cl"])
    ccd = np.array(fit["cd"])
    return np.concatenate([ccl[:, 1:].ravel(), ccd.ravel()])


def tables(p):
    ccl, ccd = unpack(p)
    return BASE_CL + BR @ ccl @ BS.T, BASE_CD + BR @ ccd @ BS.T


# ---------------------------------------------------------------------------
# Targets
# ---------------------------------------------------------------------------

def csv_rows(path):
    with open(path, encoding="utf-8") as handle:
        return list(csv.DictReader(line for line in handle if line.strip() and not line.startswith("#")))


TOUR = csv_rows(os.path.join(ROOT, "tests", "data", "tour-averages.csv"))
LPGA = csv_rows(os.path.join(ROOT, "tests", "data", "lpga-averages.csv"))
BANDS = {r["key"]: (float(r["low"]), float(r["high"])) for r in
         csv_rows(os.path.join(ROOT, "tests", "data", "field-targets.csv"))}
POINTS = csv_rows(os.path.join(ROOT, "data", "windtunnel.csv"))


def row(edition, club):
    return next(r for r in TOUR + LPGA if r["edition"] == edition and r["club"] == club)


def launch_of(r):
    return (float(r["ball_mph"]), float(r["launch_deg"]), float(r["spin_rpm"]))


# Drives launched as slow players launch them, the thin- and warm-air check.
SLOW_PLAYERS = ((85.0, 18.0, 3500.0), (100.0, 16.0, 3000.0), (120.0, 14.0, 2800.0), (140.0, 12.0, 2600.0))
SLOW_ALTITUDES = (0.0, 2000.0, 4000.0, 5280.0, 7800.0)
SLOW_TEMPERATURES = (50.0, 70.0, 90.0)
# The low-spin corner: a coarse carry sweep of a 160 mph drive.
CORNER_LAUNCH = tuple(range(6, 31, 2))
CORNER_SPIN = tuple(range(500, 5001, 250))
# The whole launch range, for the invariants of the validation test: carry
# never falls in thinner or warmer air for launches the air shortens, and the
# gain at 6,400 ft grows with ball speed from 15 deg and 3,000 rpm up.
GRID_SPEEDS = (60.0, 80.0, 100.0, 120.0, 140.0, 160.0, 180.0, 199.0)
GRID_LAUNCHES = (5.0, 10.0, 15.0, 25.0, 35.0, 45.0)
GRID_SPINS = (3000.0, 5000.0, 8000.0, 11000.0)
GRID_ALTITUDES = (0.0, 4000.0, 8000.0)
GRID_TEMPERATURES = (50.0, 70.0, 90.0)
GRID_AIR = tuple(("alt", a) for a in GRID_ALTITUDES + (6400.0,)) + tuple(("temp", x) for x in GRID_TEMPERATURES)


class Shots:
    """Every flight the targets need, as one batch: launch and air per shot."""

    def __init__(self):
        self.launch, self.air, self.index = [], [], {}

    def add(self, key, launch, temp_f=75.0, alt_ft=0.0, wind_mph=0.0):
        press = 29.92 if alt_ft == 0.0 else fs.station_pressure(alt_ft)
        rho, mu, g = fs.air(temp_f, press, 50.0, alt_ft, 35.0)
        self.index[key] = len(self.launch)
        self.launch.append(launch)
        # A headwind (wind_mph > 0) blows against the ball: negative along x.
        self.air.append((rho, mu, g, -wind_mph * fs.MPH))


def build_shots():
    shots = Shots()
    for r in TOUR + LPGA:
        shots.add(("row", r["edition"], r["club"]), launch_of(r))
    for edition, club, alt in (("B", "Driver", 5000.0), ("B", "Driver", 7800.0), ("B", "5 iron", 7800.0),
                               ("C", "Driver", 6400.0), ("C", "7 iron", 6400.0), ("C", "PW", 6400.0)):
        shots.add(("alt", edition, club, alt), launch_of(row(edition, club)), alt_ft=alt)
    for r in TOUR:
        if r["edition"] == "B":
            for temp in (50.0, 90.0):
                shots.add(("temp", r["club"], temp), launch_of(r), temp_f=temp)
    for wind in (10.0, -10.0, 20.0, -20.0):
        shots.add(("wind", wind), launch_of(row("B", "7 iron")), wind_mph=wind)
    for launch in SLOW_PLAYERS:
        for alt in SLOW_ALTITUDES:
            shots.add(("slow", launch, "alt", alt), launch, alt_ft=alt)
        for temp in SLOW_TEMPERATURES:
            shots.add(("slow", launch, "temp", temp), launch, temp_f=temp)
    for angle in CORNER_LAUNCH:
        for rpm in CORNER_SPIN:
            shots.add(("corner", angle, rpm), (160.0, float(angle), float(rpm)))
    for launch in grid_launches():
        for kind, value in GRID_AIR:
            if kind == "alt":
                shots.add(("grid", launch, kind, value), launch, alt_ft=value)
            else:
                shots.add(("grid", launch, kind, value), launch, temp_f=value)
    return shots


def grid_launches():
    return [(v, a, s) for v in GRID_SPEEDS for a in GRID_LAUNCHES for s in GRID_SPINS]


def vacuum_carry(launch):
    v = launch[0] * 0.44704
    return v * v * math.sin(2.0 * math.radians(launch[1])) / 9.80665 / 0.9144


SHOTS = build_shots()
LAUNCH = np.array(SHOTS.launch).T
AIR = np.array(SHOTS.air).T


def simulate(cl, cd):
    """Flights of every target shot on a stack of tables [k, re, spin]."""
    k = cl.shape[0]
    n = LAUNCH.shape[1]
    launch = np.tile(LAUNCH, k)
    air = np.tile(AIR, k)
    out = fs.fly(launch, air, GRID, cl, cd, np.repeat(np.arange(k), n))
    return {name: out[name].reshape(k, n) for name in ("carry", "apex", "land")}


def values(flights, k=0):
    """The simulated value of every target of table k."""
    carry, apex, land = (flights[q][k] for q in ("carry", "apex", "land"))
    at = SHOTS.index
    v = {}
    for r in TOUR + LPGA:
        i = at[("row", r["edition"], r["club"])]
        name = f"{r['edition']} {r['club']}"
        v[name + " carry"] = 100.0 * (carry[i] / float(r["carry_yd"]) - 1.0)
        v[name + " apex"] = apex[i] - float(r["apex_yd"])
        v[name + " land"] = land[i] - float(r["land_deg"])
        v[name + " land deg"] = land[i]
    for (kind, edition, club, alt), i in ((key, i) for key, i in at.items() if key[0] == "alt"):
        v[f"{edition} {club} at {alt:.0f} ft, %"] = 100.0 * (carry[i] / carry[at[("row", edition, club)]] - 1.0)
    for r in TOUR:
        if r["edition"] == "B":
            v[f"B {r['club']}, yd per 10 F"] = (carry[at[("temp", r["club"], 90.0)]]
                                              - carry[at[("temp", r["club"], 50.0)]]) / 4.0
    still = carry[at[("row", "B", "7 iron")]]
    for wind in (10.0, -10.0, 20.0, -20.0):
        v[f"wind {wind:+.0f}"] = carry[at[("wind", wind)]] - still
    for launch in SLOW_PLAYERS:
        alt = [carry[at[("slow", launch, "alt", a)]] for a in SLOW_ALTITUDES]
        temp = [carry[at[("slow", launch, "temp", t)]] for t in SLOW_TEMPERATURES]
        name = f"slow {launch[0]:.0f} mph {launch[1]:.0f} deg {launch[2]:.0f} rpm"
        v[name + " thin air"] = min(b - a for a, b in zip(alt, alt[1:]))
        v[name + " warm air"] = min(b - a for a, b in zip(temp, temp[1:]))
        v[name + " carry"] = alt[0]
    for launch in grid_launches():
        name = f"grid {launch[0]:.0f} mph {launch[1]:.0f} deg {launch[2]:.0f} rpm"
        alt = [carry[at[("grid", launch, "alt", a)]] for a in GRID_ALTITUDES]
        temp = [carry[at[("grid", launch, "temp", x)]] for x in GRID_TEMPERATURES]
        v[name + " shortened"] = float(alt[0] < vacuum_carry(launch))
        v[name + " fall"] = max(max(a - b for a, b in zip(alt, alt[1:])), max(a - b for a, b in zip(temp, temp[1:])))
        v[name + " gain"] = 100.0 * (carry[at[("grid", launch, "alt", 6400.0)]] / alt[0] - 1.0)
    sweep = np.array([[carry[at[("corner", a, s)]] for s in CORNER_SPIN] for a in CORNER_LAUNCH])
    best = np.unravel_index(np.argmax(sweep), sweep.shape)
    v["corner launch"] = CORNER_LAUNCH[best[0]]
    v["corner spin"] = CORNER_SPIN[best[1]]
    high = np.array(CORNER_LAUNCH) > 20
    low_spin = np.array(CORNER_SPIN) < 1500
    v["corner above 20 deg, yd"] = sweep[high].max() - sweep[~high].max()
    v["corner below 1500 rpm, yd"] = sweep[:, low_spin].max() - sweep[:, ~low_spin].max()
    return v


# ---------------------------------------------------------------------------
# Residuals
# ---------------------------------------------------------------------------

GROUPS = ("pga", "lpga", "altitude", "temperature", "wind", "descent", "slow", "corner", "grid")
# Besides the targets, the wind-tunnel points can be left out ("points").


def hinge(z):
    """max(0, z), rounded off over 0.1 around 0 so that the least-squares
    model sees a slope on either side."""
    return 0.1 * math.log1p(math.exp(z / 0.1)) if z < 3.0 else z


def band(value, lo, hi, scale, margin=0.0):
    """About zero inside [lo + margin, hi - margin], linear outside, in units of scale."""
    return (hinge(((lo + margin) - value) / scale) + hinge((value - (hi - margin)) / scale))


def target_residuals(v, without=()):
    r = []
    if "pga" not in without:
        for t in TOUR:
            name = f"{t['edition']} {t['club']}"
            for q in ("carry", "apex", "land"):
                r.append(v[f"{name} {q}"] / (CARRY_SCALE if q == "carry" else APEX_SCALE if q == "apex" else 1.0))  # pull to the published value
                r.append(band(v[f"{name} {q}"], -3.0, 3.0, 0.1, 0.3))  # and inside the band
    if "lpga" not in without:
        for t in LPGA:
            name = f"{t['edition']} {t['club']}"
            for q, tol in (("carry", 4.0), ("apex", 3.0), ("land", 3.0)):
                r.append(LPGA_WEIGHT * v[f"{name} {q}"] / tol * 3.0)
                r.append(band(v[f"{name} {q}"], -tol, tol, 0.1, 0.4))
    if "altitude" not in without:
        for key, name in (("alt_driver_5000ft_pct", "B Driver at 5000 ft, %"),
                          ("alt_driver_7800ft_pct", "B Driver at 7800 ft, %"),
                          ("alt_5iron_7800ft_pct", "B 5 iron at 7800 ft, %"),
                          ("alt_driver_6400ft_pct", "C Driver at 6400 ft, %"),
                          ("alt_7iron_6400ft_pct", "C 7 iron at 6400 ft, %"),
                          ("alt_pw_6400ft_pct", "C PW at 6400 ft, %")):
            lo, hi = BANDS[key]
            r.append(band(v[name], lo, hi, 0.1, 0.15 * (hi - lo)))
    if "temperature" not in without:
        lo, hi = BANDS["temp_yd_per_10f"]
        for t in TOUR:
            if t["edition"] == "B":
                r.append(band(v[f"B {t['club']}, yd per 10 F"], lo, hi, 0.05, 0.1))
    if "wind" not in without:
        for key, name in (("wind_7iron_head_yd", "wind +10"), ("wind_7iron_tail_yd", "wind -10"),
                          ("wind_7iron_head20_yd", "wind +20")):
            lo, hi = BANDS[key]
            r.append(band(v[name], lo, hi, 0.2, 0.1 * (hi - lo)))
        for head, tail in (("wind +10", "wind -10"), ("wind +20", "wind -20")):
            r.append(band(v[tail], -0.5 * v[head], -v[head], 0.05, 0.5))
    if "descent" not in without:
        for edition in ("B", "C"):
            lo, hi = BANDS["descent_driver_deg"]
            r.append(band(v[f"{edition} Driver land deg"], lo, hi, 0.05, 0.5))
            lo, hi = BANDS["descent_iron_deg"]
            for club in ("4 iron", "5 iron", "6 iron", "7 iron", "8 iron"):
                r.append(band(v[f"{edition} {club} land deg"], lo, hi, 0.2, 0.3))
    if "slow" not in without:
        for launch in SLOW_PLAYERS:
            name = f"slow {launch[0]:.0f} mph {launch[1]:.0f} deg {launch[2]:.0f} rpm"
            r.append(hinge((0.2 - v[name + " thin air"]) / 0.05))
            r.append(hinge((0.2 - v[name + " warm air"]) / 0.05))
    if "grid" not in without:
        for launch in grid_launches():
            name = f"grid {launch[0]:.0f} mph {launch[1]:.0f} deg {launch[2]:.0f} rpm"
            # Only launches the air shortens (lift-held ones lose carry in thin
            # air whatever the table); a residual for every launch all the
            # same, so that their number does not change with the table.
            r.append(v[name + " shortened"] * hinge((v[name + " fall"] + 0.1) / 0.02))
            if launch[1] in (15.0, 25.0, 35.0) and 3000.0 <= launch[2] <= 8000.0 and GRID_SPEEDS[0] < launch[0] <= 180.0:
                slower = f"grid {GRID_SPEEDS[GRID_SPEEDS.index(launch[0]) - 1]:.0f} mph {launch[1]:.0f} deg {launch[2]:.0f} rpm"
                r.append(hinge((v[slower + " gain"] - v[name + " gain"] + 0.2) / 0.1))
    if "corner" not in without:
        r.append(hinge((v["corner above 20 deg, yd"] + 1.0) / 0.2))
        r.append(hinge((v["corner below 1500 rpm, yd"] + 1.0) / 0.2))
    return r


def interpolate(table, s, re):
    j, a = GRID.locate(GRID.spin, np.array([s]))
    i, b = GRID.locate(GRID.re, np.array([re]))
    lo = table[i, j] * (1 - a) + table[i, j + 1] * a
    hi = table[i + 1, j] * (1 - a) + table[i + 1, j + 1] * a
    return float((lo * (1 - b) + hi * b)[0])


# Scatter of each source's points (half-width, in the coefficient), and the
# Reynolds number from which the tighter one holds. Production balls differ by
# more than 0.1 below Re 1e5 and less than 0.05 above (LKST18); the 1970s ball
# of BH76 drags more than modern balls at driver Reynolds numbers (0.25 against
# 0.17 to 0.22), so its points keep the wide bound throughout.
SCATTER = {"BH76": (0.05, 0.05), "LKST18": (0.05, 0.03), "LKS20": (0.05, 0.03),
           "LTT17": (0.05, 0.05), "L16": (0.05, 0.05)}


def prior_points():
    """(re, s, table name, measured, half-width) of every point the fit holds
    the table to. LTT17's negative lift at Re 7.5e4 (the reverse Magnus effect,
    ball-specific and confined to a narrow band of Re) is left out, as the
    model leaves it out."""
    out = []
    for point in POINTS:
        re, s = float(point["re"]), float(point["s"])
        low, high = SCATTER[point["source"]]
        for name in ("cd", "cl"):
            if point[name] and not (name == "cl" and float(point[name]) < 0.0):
                out.append((re, s, name, float(point[name]), low if re < 1e5 else high))
    return out


PRIOR_POINTS = prior_points()
SMOOTH = float(os.environ.get("AW_SMOOTH", 0.3))
RIDGE = float(os.environ.get("AW_RIDGE", 1.0))
LPGA_WEIGHT = float(os.environ.get("AW_LPGA", 0.5))
CARRY_SCALE = float(os.environ.get("AW_CARRY", 0.6))
APEX_SCALE = float(os.environ.get("AW_APEX", 0.4))


def prior_residuals(p, cl, cd, parts=False, without=()):
    """Wind-tunnel points within their scatter, smooth corrections, lift
    rising with spin everywhere and drag above the drag crisis (Re >= 1e5;
    below it spin brings the crisis on early, so spinning balls drag less
    than still ones)."""
    tables_ = {"cl": cl, "cd": cd}
    points = []
    for re, s, name, measured, tol in PRIOR_POINTS if "points" not in without else ():
        error = interpolate(tables_[name], s, re) - measured
        points.append(band(error, -tol, tol, 0.01))
        points.append(0.2 * error / tol)
    ccl, ccd = unpack(p)
    smooth = []
    for c in (ccl, ccd):
        smooth.extend((np.diff(c, 2, axis=0) / SMOOTH).ravel())
        smooth.extend((np.diff(c, 2, axis=1) / SMOOTH).ravel())
        smooth.extend((c / RIDGE).ravel())
    supercritical = np.array(dt.REYNOLDS_GRID) >= 1e5
    monotone = list((np.maximum(0.0, -np.diff(cl[:, :18], axis=1)) / 0.002).ravel())
    monotone += list((np.maximum(0.0, -np.diff(cd[supercritical, :18], axis=1)) / 0.002).ravel())
    if parts:
        return {"points": points, "smooth": smooth, "monotone": monotone}
    return points + smooth + monotone


def residuals_of(flights, k, p, cl, cd, without):
    return np.array(target_residuals(values(flights, k), without) + prior_residuals(p, cl, cd))


# ---------------------------------------------------------------------------
# The fit
# ---------------------------------------------------------------------------

STEP = 1e-3


def _jacobian_block(args):
    p, columns, without = args
    cls, cds, ps = [], [], []
    for c in columns:
        q = p.copy()
        q[c] += STEP
        cl, cd = tables(q)
        cls.append(cl)
        cds.append(cd)
        ps.append(q)
    flights = simulate(np.array(cls), np.array(cds))
    return [residuals_of(flights, k, ps[k], cls[k], cds[k], without) for k in range(len(columns))]


class Problem:
    def __init__(self, without, jobs):
        self.without = without
        self.jobs = jobs
        self.pool = ProcessPoolExecutor(jobs) if jobs > 1 else None
        self.cache = {}
        self.evaluations = 0

    def residuals(self, p):
        key = p.tobytes()
        if key not in self.cache:
            cl, cd = tables(p)
            flights = simulate(cl[None], cd[None])
            self.cache = {key: residuals_of(flights, 0, p, cl, cd, self.without)}
            self.evaluations += 1
        return self.cache[key]

    def jacobian(self, p):
        r0 = self.residuals(p)
        blocks = np.array_split(np.arange(N_PARAMS), max(1, self.jobs * 2))
        work = [(p, list(b), self.without) for b in blocks]
        results = self.pool.map(_jacobian_block, work) if self.pool else map(_jacobian_block, work)
        columns = [r for block in results for r in block]
        return np.array([(r - r0) / STEP for r in columns]).T


def fit(p0, without=(), jobs=4, iterations=30):
    from scipy.optimize import least_squares
    problem = Problem(without, jobs)
    start = time.time()
    result = least_squares(problem.residuals, p0, jac=problem.jacobian, method="trf",
                           x_scale=0.05, max_nfev=iterations, xtol=1e-12, ftol=1e-10, verbose=1)
    print(f"fit: {time.time() - start:.0f} s, {problem.evaluations} evaluations, cost "
          f"{0.5 * np.sum(problem.residuals(p0) ** 2):.1f} -> {result.cost:.1f}", file=sys.stderr)
    return result.x


def write_fit(p, path=dt.FIT_FILE):
    ccl, ccd = unpack(p)
    lines = ["# Coefficients of the smooth corrections to the lift and drag models of\n"
             "# tools/derive_tables.py: one row per B-spline in ln Re (knots there), one\n"
             "# column per B-spline in the spin ratio. Written by tools/calibrate.py --fit\n"
             "# --write from the targets in tests/data/ and the points in windtunnel.csv;\n"
             "# docs/validation.md explains the fit.\n",
             "table,re_spline," + ",".join(f"s{j}" for j in range(NS)) + "\n"]
    for name, c in (("cl", ccl), ("cd", ccd)):
        for i in range(NR):
            lines.append(f"{name},{i}," + ",".join(f"{round(v, 5) + 0.0:.5f}" for v in c[i]) + "\n")
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write("".join(lines))


# ---------------------------------------------------------------------------
# Reports
# ---------------------------------------------------------------------------

def rms(v, edition):
    out = []
    for q in ("carry", "apex", "land"):
        e = [v[f"{edition} {t['club']} {q}"] for t in TOUR + LPGA if t["edition"] == edition]
        out.append(math.sqrt(sum(x * x for x in e) / len(e)))
    return out


def summary(v):
    lines = []
    for edition in ("B", "C", "L"):
        tol = 4.0 if edition == "L" else 3.0
        rows = [t for t in TOUR + LPGA if t["edition"] == edition]
        inside = sum(all(abs(v[f"{edition} {t['club']} {q}"]) <= (tol if q == "carry" else 3.0)
                         for q in ("carry", "apex", "land")) for t in rows)
        c, a, l = rms(v, edition)
        lines.append(f"{edition}: {inside}/{len(rows)} rows inside, RMS carry {c:.2f} %, apex {a:.2f} yd, "
                     f"landing {l:.2f} deg")
    return lines


def group_costs(p):
    """Half the sum of squares of each group's residuals, and of the priors."""
    cl, cd = tables(p)
    v = values(simulate(cl[None], cd[None]))
    everything = 0.5 * np.sum(np.square(target_residuals(v)))
    costs = {g: everything - 0.5 * np.sum(np.square(target_residuals(v, (g,)))) for g in GROUPS}
    for name, r in prior_residuals(p, cl, cd, parts=True).items():
        costs[name] = 0.5 * np.sum(np.square(r))
    return costs


def report(v):
    for line in summary(v):
        print(line)
    for key in sorted(v):
        print(f"  {key:44s} {v[key]:9.2f}")


def current():
    return pack(dt.read_fit())


def evaluate(p):
    cl, cd = tables(p)
    return values(simulate(cl[None], cd[None]))


def read_matrix(path):
    with open(path, encoding="utf-8") as handle:
        rows = list(csv.reader(line for line in handle if line.strip() and not line.startswith("#")))
    return np.array([[float(v) for v in r[1:]] for r in rows[1:]])


def check():
    """The fast integrator against the program on the shipped files: every
    target shot of the fit."""
    program = os.path.join(ROOT, "build", "apps", "arcwell", "arcwell")
    lines = io.StringIO()
    w = csv.writer(lines)
    w.writerow(["ball-speed", "launch", "back-spin", "altitude", "pressure", "temperature", "wind-speed",
                "wind-from", "humidity", "latitude"])
    for key, i in SHOTS.index.items():
        mph, angle, rpm = SHOTS.launch[i]
        varied = key[0] in ("slow", "grid")
        alt = key[3] if key[0] == "alt" else (key[3] if varied and key[2] == "alt" else 0.0)
        temp = key[2] if key[0] == "temp" else (key[3] if varied and key[2] == "temp" else 75.0)
        wind = key[1] if key[0] == "wind" else 0.0
        press = 29.92 if alt == 0.0 else fs.station_pressure(alt)
        w.writerow([mph, angle, rpm, alt, repr(press), temp, abs(wind), 0 if wind >= 0 else 180, 50, 35])
    # The exact precision: the C entry point's arithmetic, which the tour rows use.
    out = subprocess.run([program, "batch", "--data", os.path.join(ROOT, "data"), "--precision", "exact",
                          "--format", "csv", "-"],
                         input=lines.getvalue(), capture_output=True, text=True, check=True)
    got = list(csv.DictReader(io.StringIO(out.stdout)))
    cl, cd = (read_matrix(os.path.join(ROOT, "data", n)) for n in ("aero_cl.csv", "aero_cd.csv"))
    mine = simulate(cl[None], cd[None])
    worst = {}
    for name, column in (("carry", "carry [yd]"), ("apex", "apex_height [yd]"), ("land", "landing_angle [deg]")):
        d = np.abs(np.array([float(g[column]) for g in got]) - mine[name][0])
        worst[name] = (np.median(d), np.percentile(d, 99), d.max())
    print(f"fast integrator against arcwell batch --precision exact, {len(got)} shots, differences "
          "(median, 99th percentile, largest):")
    for name, unit in (("carry", "yd"), ("apex", "yd"), ("land", "deg")):
        print(f"  {name}: " + ", ".join(f"{x:.2g}" for x in worst[name]) + f" {unit}")
    return worst


# The fits of the trade-off: everything, and everything but one group.
VARIANTS = (("all targets", ()), ("without altitude", ("altitude",)), ("without slow players", ("slow", "grid")),
            ("without wind-tunnel points", ("points",)))


def tradeoff_measures(v):
    b, c, l = rms(v, "B"), rms(v, "C"), rms(v, "L")
    slow = [k for k in v if k.startswith("slow ") and (k.endswith("thin air") or k.endswith("warm air"))]
    falls = [v[k] for k in v if k.startswith("grid ") and k.endswith(" fall")
             and v[k.replace(" fall", " shortened")]]
    return {
        "PGA carry RMS %": math.sqrt((b[0] ** 2 + c[0] ** 2) / 2),
        "PGA apex RMS yd": math.sqrt((b[1] ** 2 + c[1] ** 2) / 2),
        "PGA landing RMS deg": math.sqrt((b[2] ** 2 + c[2] ** 2) / 2),
        "LPGA carry RMS %": l[0],
        "LPGA landing RMS deg": l[2],
        "LPGA 3-wood landing error deg": v["L 3-wood land"],
        "7 iron at 6,400 ft %": v["C 7 iron at 6400 ft, %"],
        "5 iron at 7,800 ft %": v["B 5 iron at 7800 ft, %"],
        "slow drives, worst step in thin or warm air yd": min(v[k] for k in slow),
        "grid, worst fall in thin or warm air yd": max(falls),
        "20 mph headwind yd": v["wind +20"],
        "160 mph optimum launch deg": v["corner launch"],
        "160 mph optimum spin rpm": v["corner spin"],
    }


def tradeoff(jobs, iterations, figure):
    rows = []
    for name, without in VARIANTS:
        # Everything at once is the shipped fit (the same fit from zero).
        p = current() if not without else fit(np.zeros(N_PARAMS), without, jobs, iterations)
        rows.append((name, tradeoff_measures(evaluate(p))))
        print(name, rows[-1][1], flush=True)
    keys = list(rows[0][1])
    print("| measure | " + " | ".join(name for name, _ in rows) + " |")
    print("|---" * (len(rows) + 1) + "|")
    for k in keys:
        print(f"| {k} | " + " | ".join(f"{m[k]:.2f}" if abs(m[k]) < 100 else f"{m[k]:.0f}" for _, m in rows) + " |")
    if figure:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as pyplot
        shown = ("PGA carry RMS %", "PGA apex RMS yd", "PGA landing RMS deg", "LPGA carry RMS %",
                 "7 iron at 6,400 ft %", "slow drives, worst step in thin or warm air yd",
                 "grid, worst fall in thin or warm air yd", "160 mph optimum launch deg")
        fig, axes = pyplot.subplots(2, 4, figsize=(16, 7), constrained_layout=True)
        for ax, k in zip(axes.ravel(), shown):
            ax.bar(range(len(rows)), [m[k] for _, m in rows], color=["tab:blue"] + ["tab:grey"] * (len(rows) - 1))
            ax.set_xticks(range(len(rows)), [name for name, _ in rows], rotation=30, ha="right", fontsize=8)
            ax.set_title(k, fontsize=9)
            ax.grid(True, axis="y", alpha=0.3)
        fig.suptitle("What the calibration trades: fits with every target (blue) and with groups left out")
        fig.savefig(figure, dpi=80)
        print(f"wrote {figure}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--fit", action="store_true")
    parser.add_argument("--write", action="store_true")
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--without", default="", help=f"groups left out of the fit: {', '.join(GROUPS)}")
    parser.add_argument("--from-zero", action="store_true", help="start from the models without corrections")
    parser.add_argument("--iterations", type=int, default=30)
    parser.add_argument("--jobs", type=int, default=4, help="processes for the Jacobian (default 4)")
    parser.add_argument("--tradeoff", action="store_true", help="fits with and without groups of targets")
    parser.add_argument("--figure", default=None, help="with --tradeoff: draw the comparison here")
    args = parser.parse_args(argv)
    if args.check:
        check()
    p = np.zeros(N_PARAMS) if args.from_zero else current()
    if args.tradeoff:
        tradeoff(args.jobs, args.iterations, args.figure)
    elif args.fit:
        without = tuple(g for g in args.without.split(",") if g)
        p = fit(p, without, args.jobs, args.iterations)
        report(evaluate(p))
        print("cost by group:", {g: round(c, 1) for g, c in group_costs(p).items()})
        if args.write:
            write_fit(p)
    elif args.report:
        report(evaluate(p))
        print("cost by group:", {g: round(c, 1) for g, c in group_costs(p).items()})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
