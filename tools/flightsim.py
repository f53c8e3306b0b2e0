"""A second, independent integrator of the library's flight equations, in
numpy, for the calibration of the aero table (tools/calibrate.py).

It integrates many shots at once, each on its own table if need be, in the
vertical plane of a shot without side angle or side spin, with the same
equations of motion, air, wind profile, table lookup, Dormand-Prince step
control and landing interpolation as the library's launch flight, so that the
carry, greatest height and landing angle come out within about 0.01 yd and
0.01 deg of `arcwell batch` (checked by `calibrate.py --check`). It is written
from the equations, not translated from the C++: only the constants below are
copied, each with what it is.

    from flightsim import Air, Shots, fly
    result = fly(shots, air, cl_tables, cd_tables)   # carry, apex (yd), landing (deg)
"""

import math

import numpy as np

# The ball and the unit factors of the library.
RADIUS = 0.02137435991221653        # m
MASS = 0.04592669872085639          # kg
INERTIA = 8.32588605503352e-06      # kg m^2
MPH = 0.4470454360725027            # m/s per mph
RPM = 0.10471975511965977           # rad/s per rpm
YARDS_PER_METRE = 1.0936000000000001
FEET = 0.30480370641307             # m per ft of altitude
PA_PER_INHG = 3376.8

# The wind profile: logarithmic from its 33 ft reference height over the
# roughness length, constant above 500 ft.
WIND_REF = 10.05852231163131        # m
ROUGHNESS = 0.012701170446232625    # m
WIND_CAP = 152.40185320653498       # m

# Dormand-Prince 5(4) with the library's step control.
RTOL = 1e-3
THRESHOLD = 1e-3
T_FINAL = 15.0
H_MAX = 0.1
A = (
    (),
    (1 / 5,),
    (3 / 40, 9 / 40),
    (44 / 45, -56 / 15, 32 / 9),
    (19372 / 6561, -25360 / 2187, 64448 / 6561, -212 / 729),
    (9017 / 3168, -355 / 33, 46732 / 5247, 49 / 176, -5103 / 18656),
)
B = (35 / 384, 0.0, 500 / 1113, 125 / 192, -2187 / 6784, 11 / 84)
E = (71 / 57600, 0.0, -71 / 16695, 71 / 1920, -17253 / 339200, 22 / 525, -1 / 40)


def air(temp_f=75.0, press_inhg=29.92, rh_pct=50.0, alt_ft=0.0, lat_deg=35.0):
    """(density kg/m^3, viscosity Pa s, gravity m/s^2) of the library's air model."""
    tk = (temp_f - 32.0) * 5.0 / 9.0 + 273.15
    tc = tk - 273.15
    coefficients = (-3.0994571e-20, 1.1112018e-17, -1.7892321e-15, 2.1874425e-13, -2.9883885e-11,
                    4.3884187e-9, -6.1117958e-7, 7.8736169e-5, -0.0090826951, 0.99999683)
    p = 0.0
    for c in coefficients:
        p = p * tc + c
    saturation = 6.1078 * p ** -8.0 * 100.0
    pv = rh_pct / 100.0 * saturation
    pressure = PA_PER_INHG * press_inhg
    rho = (pressure - pv) / (287.05 * tk) + pv / (tk * 461.495)
    mu = (tk / 273.15) ** 1.5 * 1.716e-5 * 383.75 / (110.6 + tk)
    lat = math.radians(lat_deg)
    g = ((0.0053024 * math.sin(lat) ** 2 + 1.0 - 5.9e-6 * math.sin(2 * lat) ** 2) * 9.7803184
         - 3.086e-6 * alt_ft * FEET)
    return rho, mu, g


def station_pressure(alt_ft):
    """Station pressure (inHg) of the standard atmosphere at an altitude (ft)."""
    return 29.9213 * (1.0 - 2.25577e-5 * alt_ft * 0.3048) ** 5.25588


class Grid:
    """The table's axes: spin ratio (columns) and Reynolds number (rows)."""

    def __init__(self, spin, reynolds):
        self.spin = np.asarray(spin, dtype=float)
        self.re = np.asarray(reynolds, dtype=float)

    def locate(self, axis, q):
        q = np.clip(q, axis[0], axis[-1])
        i = np.clip(np.searchsorted(axis, q, side="right") - 1, 0, len(axis) - 2)
        return i, (q - axis[i]) / (axis[i + 1] - axis[i])


def lookup(grid, cl, cd, table, s, re):
    """Bilinear lookup of both tables (arrays [table, re, spin]) for each shot's
    table index, clamped to the grid."""
    j, a = grid.locate(grid.spin, s)
    i, b = grid.locate(grid.re, re)

    def one(z):
        lo = z[table, i, j] * (1 - a) + z[table, i, j + 1] * a
        hi = z[table, i + 1, j] * (1 - a) + z[table, i + 1, j + 1] * a
        return lo * (1 - b) + hi * b

    return one(cl), one(cd)


def library_moment(s, v, rho):
    """The library's spin-decay law: moment coefficient of the spin ratio."""
    return 0.0033 * s + 0.0157 * s * s


def fly(launch, conditions, grid, cl, cd, table=None, keep_path=False, moment=library_moment, cells=False):
    """Launch flights to the first landing.

    launch: arrays (ball mph, launch deg, back spin rpm); conditions: arrays
    (rho, mu, g, wind m/s at the reference height along the line, + behind);
    cl, cd: arrays [table, re, spin]; table: the table index of every shot;
    moment: the spin-decay law C_m(s, v, rho), the library's by default (other
    laws only for experiments: the library has no other).
    Returns a dict of arrays: carry and apex in yd, land in deg, the landing
    speed (m/s) and spin (rpm); with cells, also the range of table rows and
    columns each flight read ("rows", "columns": arrays [shot, 2], first and
    last index), so that a change of the table outside it cannot move it."""
    mph, angle, rpm = (np.asarray(v, dtype=float) for v in launch)
    n = mph.size
    rho, mu, g, wind = (np.broadcast_to(np.asarray(v, dtype=float), (n,)).copy() for v in conditions)
    table = np.zeros(n, dtype=int) if table is None else np.asarray(table)
    speed = mph * MPH
    elevation = np.radians(angle)
    # State per shot: x, xd, z, zd, spin angle, spin rate (back spin negative).
    y = np.stack([np.zeros(n), speed * np.cos(elevation), np.zeros(n), speed * np.sin(elevation),
                  np.zeros(n), -rpm * RPM], axis=1)
    area = math.pi * rho * RADIUS * RADIUS
    kf = area / (2 * MASS)
    km = area * 2 * RADIUS / (2 * INERTIA)
    wind_scale = wind / math.log(WIND_REF / ROUGHNESS)
    log_cap = math.log(WIND_CAP / ROUGHNESS)

    reach = np.array([[len(grid.re), -1, len(grid.spin), -1]] * n) if cells else None

    def derivative(y, idx):
        z = y[:, 2]
        zc = np.minimum(np.maximum(z, ROUGHNESS), WIND_CAP)
        w = np.where(z > ROUGHNESS, np.log(zc / ROUGHNESS), 0.0) * wind_scale[idx]
        w = np.where(z > WIND_CAP, log_cap * wind_scale[idx], w)
        vx = y[:, 1] - w
        vz = y[:, 3]
        v = np.hypot(vx, vz)
        ex, ez = vx / v, vz / v
        spin = np.abs(y[:, 5])
        sy = np.where(y[:, 5] > 0, 1.0, -1.0)
        s = RADIUS * spin / v
        re = 2 * rho[idx] * RADIUS * v / mu[idx]
        c_l, c_d = lookup(grid, cl, cd, table[idx], s, re)
        if cells:
            i = grid.locate(grid.re, re)[0]
            j = grid.locate(grid.spin, s)[0]
            reach[idx, 0] = np.minimum(reach[idx, 0], i)
            reach[idx, 1] = np.maximum(reach[idx, 1], i + 1)
            reach[idx, 2] = np.minimum(reach[idx, 2], j)
            reach[idx, 3] = np.maximum(reach[idx, 3], j + 1)
        floor = s < 0.001
        c_l = np.where(floor, 0.0, c_l)
        c_m = np.where(floor, 0.0, moment(s, v, rho[idx]))
        f = kf[idx] * v * v
        # lift along spin x velocity: (sy ez, 0, -sy ex)
        out = np.empty_like(y)
        out[:, 0] = y[:, 1]
        out[:, 1] = (-c_d * ex + c_l * sy * ez) * f
        out[:, 2] = y[:, 3]
        out[:, 3] = (-c_d * ez - c_l * sy * ex) * f - g[idx]
        out[:, 4] = y[:, 5]
        out[:, 5] = -c_m * km[idx] * v * v * sy
        return out

    every = np.arange(n)
    f0 = derivative(y, every)
    ratio = np.abs(f0) / np.maximum(np.abs(y), THRESHOLD)
    rh = ratio.max(axis=1) / (0.8 * RTOL ** 0.2)
    absh = np.where(H_MAX * rh > 1.0, 1.0 / rh, H_MAX)
    t = np.zeros(n)
    nofailed = np.ones(n, dtype=bool)
    active = np.ones(n, dtype=bool)
    apex = np.zeros(n)
    result = {k: np.full(n, np.nan) for k in ("carry", "apex", "land", "land_speed", "land_spin", "time")}
    paths = [[(0.0, *y[k])] for k in range(n)] if keep_path else None
    fcur = f0
    fresh = np.ones(n, dtype=bool)  # a new step begins (not a retry)
    while active.any():
        idx = np.flatnonzero(active)
        tt = t[idx]
        hmin = 16 * np.spacing(np.maximum(tt, 1e-300)) * (tt > 0) + (tt == 0) * 16 * 5e-324
        ah = absh[idx]
        ah = np.where(fresh[idx], np.minimum(H_MAX, np.maximum(hmin, ah)), ah)
        done = 1.1 * ah >= T_FINAL - tt
        h = np.where(done, T_FINAL - tt, ah)
        ah = np.where(done, np.abs(h), ah)
        y0 = y[idx]
        k = [fcur[idx]]
        for stage in range(1, 6):
            acc = y0.copy()
            for q, a in enumerate(A[stage]):
                acc += (a * h)[:, None] * k[q]
            k.append(derivative(acc, idx))
        ynew = y0.copy()
        for q, b in enumerate(B):
            if b:
                ynew += (b * h)[:, None] * k[q]
        k.append(derivative(ynew, idx))
        e = sum(E[q] * k[q] for q in range(7) if E[q])
        weight = np.maximum(np.maximum(np.abs(y0), np.abs(ynew)), THRESHOLD)
        err = ah * (np.abs(e) / weight).max(axis=1)
        ok = err <= RTOL
        # Failed attempts shrink and retry.
        bad = idx[~ok]
        eb = err[~ok]
        first = nofailed[bad]
        shrunk = np.where(first, ah[~ok] * np.maximum(0.1, 0.8 * (RTOL / eb) ** 0.2), 0.5 * ah[~ok])
        absh[bad] = np.maximum(hmin[~ok], shrunk)
        nofailed[bad] = False
        fresh[bad] = False
        # Accepted steps.
        good = idx[ok]
        tn = np.where(done[ok], T_FINAL, tt[ok] + h[ok])
        yg, yn = y0[ok], ynew[ok]
        apex[good] = np.maximum(apex[good], yn[:, 2])
        if keep_path:
            for q, shot in enumerate(good):
                paths[shot].append((tn[q], *yn[q]))
        landed = (yn[:, 2] <= 0.0) & (yg[:, 2] >= 0.0) & (yn[:, 3] < 0.0)
        ended = landed | done[ok]
        if ended.any():
            s = np.where(landed, -yg[:, 2] / (yn[:, 2] - yg[:, 2]), 1.0)
            lerp = lambda a0, a1: a0 + (a1 - a0) * s  # noqa: E731
            x = lerp(yg[:, 0], yn[:, 0])
            zd = lerp(yg[:, 3], yn[:, 3])
            spd = lerp(np.hypot(yg[:, 1], yg[:, 3]), np.hypot(yn[:, 1], yn[:, 3]))
            sel = good[ended]
            result["carry"][sel] = (x * YARDS_PER_METRE)[ended]
            result["apex"][sel] = apex[sel] * YARDS_PER_METRE
            result["land"][sel] = np.abs(90.0 - np.degrees(np.arccos(np.clip(zd / spd, -1, 1))))[ended]
            result["land_speed"][sel] = spd[ended]
            result["land_spin"][sel] = np.abs(lerp(yg[:, 5], yn[:, 5]) / RPM)[ended]
            result["time"][sel] = lerp(tt[ok], tn)[ended]
            active[sel] = False
        temp = 1.25 * (err[ok] / RTOL) ** 0.2
        grown = 5.0 * ah[ok]
        np.divide(ah[ok], temp, out=grown, where=temp > 0.2)
        absh[good] = np.where(nofailed[good], grown, ah[ok])
        nofailed[good] = True
        fresh[good] = True
        t[good] = tn
        y[good] = yn
        fcur[good] = k[6][ok]
    if keep_path:
        result["paths"] = paths
    if cells:
        result["rows"], result["columns"] = reach[:, :2], reach[:, 2:]
    return result
