#!/usr/bin/env python3
"""Derives the CSV sources in data/ from the documented models: the lift and
drag coefficients of the ball on the lookup grid (aero_cl.csv, aero_cd.csv,
aero_norm.csv) and the soft-ground parameters of the eight surfaces (ground.csv).

    derive_tables.py [--out DIR]     write the CSV files (default: data/)
    derive_tables.py --report        print the checks behind the ground rows
    derive_tables.py --fit           refit the soft layers to their targets (slow)

Standard library only. Coefficients are written with four decimals and ground
values with four significant digits, so the text does not depend on the last
bits of the platform's mathematical library. docs/validation.md explains every
curve and parameter; data/SOURCES.md lists the publications.
"""

import argparse
import math
import os
import sys

# ---------------------------------------------------------------------------
# Aerodynamic coefficients
# ---------------------------------------------------------------------------

# The lookup normalises the spin ratio as SR* = SR / (srpA / Re + srpB). The
# published coefficients are all given against the plain spin ratio S = r w / V,
# and the table has its own Reynolds-number axis for every Re dependence, so the
# normalisation is the identity.
SRP_A = 0.0
SRP_B = 1.0

# Spin ratio S (columns): dense below 0.25 where drives and long irons fly and
# the lift curve bends, coarser up to 1.0, the highest spin ratio of the
# wind-tunnel data (wedges reach about 1.1 near the apex and are held at 1.0).
SPIN_GRID = (0.0, 0.025, 0.05, 0.075, 0.1, 0.125, 0.15, 0.175, 0.2, 0.225, 0.25,
             0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0)
# Reynolds number Re = 2 rho r V / mu (rows): 2e4 (about 7 m/s) to 3e5 (a
# 200 mph ball in cold dense air), dense where the drag crisis of a slowly
# spinning ball lies (3e4 to 1e5) and through the post-critical rise.
REYNOLDS_GRID = (2.0e4, 2.5e4, 3.0e4, 3.5e4, 4.0e4, 4.5e4, 5.0e4, 5.5e4, 6.0e4, 6.5e4,
                 7.0e4, 7.5e4, 8.0e4, 8.5e4, 9.0e4, 1.0e5, 1.1e5, 1.2e5, 1.4e5, 1.6e5,
                 1.8e5, 2.0e5, 2.2e5, 2.5e5, 3.0e5)

# Shapes follow the wind-tunnel and still-air data (docs/validation.md, section
# 1); the levels marked "fitted" were calibrated, inside the ranges of those
# data, to the tour launch-monitor averages (section 3).
#
# Lift at and above Re 1e5 against spin ratio: a monotone cubic through these
# points (S, CL), held constant above S = 1. Below S = 0.2 the points lie
# between the still-air fit CL = 1.99 S - 3.25 S^2 of production balls and the
# wind-tunnel ball's lift at driver Reynolds numbers; above, the slow rise of the
# wind-tunnel data at high spin.
LIFT_POINTS = ((0.0, 0.0000), (0.05, 0.0908), (0.1, 0.1699), (0.15, 0.2267), (0.2, 0.2637), (0.3, 0.3555), (0.45, 0.3555), (0.7, 0.4600), (1.0, 0.4600))
# Lift falls with Re at a fixed spin ratio above 1e5, by LIFT_FALL at 2.5e5.
LIFT_FALL = 0.0000
LIFT_FALL_RE = (1.0e5, 2.5e5)
# Lift lost at low Re and low spin, where the boundary layer of a slowly
# spinning ball is not yet turbulent on both sides: up to LIFT_LOSS below
# LIFT_LOSS_RE[0], none above LIFT_LOSS_RE[1] or above the spin ratio LIFT_LOSS_SPIN.
LIFT_LOSS = 0.2734
LIFT_LOSS_RE = (60000.0, 88600.0)
LIFT_LOSS_SPIN = 0.2215

# Supercritical drag at Re 1.4e5 against spin ratio (fitted levels, rising
# with spin as in every wind-tunnel data set); held above S = 1.
DRAG_POINTS = ((0.0, 0.1700), (0.1, 0.2305), (0.2, 0.2959), (0.3, 0.3364), (0.45, 0.3790), (0.7, 0.3790), (1.0, 0.3862))
# Post-critical rise from Re 1.4e5 (the still-air drag minimum) to 2.5e5:
# DRAG_RISE[0] + DRAG_RISE[1] S, the spin part held above S = 0.45.
DRAG_RISE = (0.0000, 0.0438)
DRAG_RISE_RE = (1.4e5, 2.5e5)
# Drag crisis. Below it the boundary layer is laminar and CD is
# DRAG_LAMINAR[0] + DRAG_LAMINAR[1] S; the crisis is centred on
# CRISIS_RE exp(-(S / CRISIS_SPIN)^2) and CRISIS_WIDTH[0] + CRISIS_WIDTH[1] S wide
# in ln Re: the still-air drop of a non-spinning ball from Re 5e4 to 1e5 as
# S -> 0, moved to lower Re and spread as spin grows.
DRAG_LAMINAR = (0.5, 0.037)
CRISIS_RE = 7.071e4
CRISIS_SPIN = 0.2201
CRISIS_WIDTH = (0.6931, 2.6768)
# At high spin the drag of a spinning ball keeps rising as Re falls from
# 1.25e5 to 5e4, by up to a fifth at S = 0.5 (the wind-tunnel data at constant spin
# ratio): DRAG_LOW_RE at and below 5e4, growing in from S = 0.1 to 0.5.
DRAG_LOW_RE = 0.0750
DRAG_LOW_RE_BOUNDS = (5.0e4, 1.25e5)


def smoothstep(x, lo, hi):
    """0 below lo, 1 above hi, a cubic with zero slope at both ends between."""
    if x <= lo:
        return 0.0
    if x >= hi:
        return 1.0
    t = (x - lo) / (hi - lo)
    return t * t * (3.0 - 2.0 * t)


def monotone_cubic(points):
    """Piecewise-cubic Hermite interpolant that keeps the monotonicity of the
    points (Fritsch and Carlson 1980, harmonic-mean slopes), so a rising curve
    never overshoots into a bump. Constant beyond the last point."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] > 0.0:
            w1 = 2.0 * h[i] + h[i - 1]
            w2 = h[i] + 2.0 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

    def curve(x):
        if x >= xs[-1]:
            return ys[-1]
        i = max(k for k in range(n - 1) if xs[k] <= x)
        t = (x - xs[i]) / h[i]
        t2 = t * t
        t3 = t2 * t
        return ((2 * t3 - 3 * t2 + 1) * ys[i] + (t3 - 2 * t2 + t) * h[i] * m[i]
                + (-2 * t3 + 3 * t2) * ys[i + 1] + (t3 - t2) * h[i] * m[i + 1])

    return curve


def log_step(re, bounds):
    return smoothstep(math.log(re), math.log(bounds[0]), math.log(bounds[1]))


def lift(s, re):
    value = monotone_cubic(LIFT_POINTS)(s) * (1.0 - LIFT_FALL * log_step(re, LIFT_FALL_RE))
    below = 1.0 - log_step(re, LIFT_LOSS_RE)
    return value * (1.0 - LIFT_LOSS * below * (1.0 - smoothstep(s, 0.0, LIFT_LOSS_SPIN)))


def crisis_bounds(s):
    """Reynolds numbers where the drag crisis of spin ratio s begins and ends."""
    centre = CRISIS_RE * math.exp(-(s / CRISIS_SPIN) * (s / CRISIS_SPIN))
    half = 0.5 * (CRISIS_WIDTH[0] + CRISIS_WIDTH[1] * s)
    return centre * math.exp(-half), centre * math.exp(half)


def drag(s, re):
    turbulent = (monotone_cubic(DRAG_POINTS)(s)
                 + (DRAG_RISE[0] + DRAG_RISE[1] * min(s, 0.45)) * log_step(re, DRAG_RISE_RE))
    turbulent += DRAG_LOW_RE * smoothstep(s, 0.1, 0.5) * (1.0 - log_step(re, DRAG_LOW_RE_BOUNDS))
    laminar = DRAG_LAMINAR[0] + DRAG_LAMINAR[1] * s
    return turbulent + (laminar - turbulent) * (1.0 - log_step(re, crisis_bounds(s)))


# The calibration (tools/calibrate.py) adds to each model a smooth correction
# chosen by least squares against the wind-tunnel points and every field
# target at once: a tensor product of clamped cubic B-splines in the spin
# ratio and in ln Re, whose coefficients it writes to data/aero_fit.csv. The
# lift correction has no spline that is non-zero at S = 0, so that a ball
# without spin keeps no lift.
SPLINE_SPIN_KNOTS = (0.05, 0.1, 0.15, 0.2, 0.3, 0.45, 0.7)
SPLINE_RE_KNOTS = (3.5e4, 5.0e4, 6.5e4, 8.0e4, 1.0e5, 1.3e5, 1.8e5)
FIT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "aero_fit.csv")


def clamped_knots(interior, lo, hi, degree=3):
    return (lo,) * (degree + 1) + tuple(interior) + (hi,) * (degree + 1)


def bspline_basis(knots, x, degree=3):
    """Values of every B-spline of the knot vector at x (Cox and de Boor);
    at the right end the last spline is 1."""
    n = len(knots) - degree - 1
    if x >= knots[-1]:
        return [0.0] * (n - 1) + [1.0]
    if x <= knots[0]:
        return [1.0] + [0.0] * (n - 1)
    values = [1.0 if knots[i] <= x < knots[i + 1] else 0.0 for i in range(len(knots) - 1)]
    for d in range(1, degree + 1):
        nxt = []
        for i in range(len(knots) - d - 1):
            left = knots[i + d] - knots[i]
            right = knots[i + d + 1] - knots[i + 1]
            v = 0.0
            if left > 0.0:
                v += (x - knots[i]) / left * values[i]
            if right > 0.0:
                v += (knots[i + d + 1] - x) / right * values[i + 1]
            nxt.append(v)
        values = nxt
    return values


SPIN_KNOTS = clamped_knots(SPLINE_SPIN_KNOTS, SPIN_GRID[0], SPIN_GRID[-1])
RE_KNOTS = clamped_knots([math.log(r) for r in SPLINE_RE_KNOTS],
                         math.log(REYNOLDS_GRID[0]), math.log(REYNOLDS_GRID[-1]))
SPIN_SPLINES = len(SPIN_KNOTS) - 4
RE_SPLINES = len(RE_KNOTS) - 4


def read_fit(path=FIT_FILE):
    """The correction coefficients {"cl": [[...] per Re spline], "cd": ...};
    zero where the file is missing."""
    zero = {k: [[0.0] * SPIN_SPLINES for _ in range(RE_SPLINES)] for k in ("cl", "cd")}
    if not os.path.exists(path):
        return zero
    with open(path, encoding="utf-8") as handle:
        rows = [line.strip().split(",") for line in handle if line.strip() and not line.startswith("#")]
    for row in rows[1:]:
        zero[row[0]][int(row[1])] = [float(v) for v in row[2:]]
    return zero


def correction(coefficients, s, re):
    bs = bspline_basis(SPIN_KNOTS, s)
    br = bspline_basis(RE_KNOTS, math.log(re))
    return sum(br[i] * sum(c * b for c, b in zip(row, bs)) for i, row in enumerate(coefficients) if br[i])


def fitted(model, name, fit):
    return lambda s, re: model(s, re) + correction(fit[name], s, re)


AERO_HEADER = """\
# {what} of the ball, rows Reynolds number Re = 2 rho r V / mu, columns
# normalised spin ratio (the plain spin ratio S = r w / V: srpA = 0, srpB = 1).
# Written by tools/derive_tables.py; edit the model there, not these numbers.
# Sources of every curve: data/SOURCES.md; the choices: docs/validation.md.
"""


def aero_csv(what, function):
    lines = [AERO_HEADER.format(what=what)]
    lines.append("re," + ",".join(f"{s:.3f}" for s in SPIN_GRID) + "\n")
    for re in REYNOLDS_GRID:
        lines.append(f"{re:.0f}," + ",".join(f"{round(function(s, re), 4) + 0.0:.4f}" for s in SPIN_GRID) + "\n")
    return "".join(lines)


def norm_csv():
    return ("# Spin-ratio normalisation SR* = SR / (srpA / Re + srpB) of the aero table:\n"
            "# the identity, because the table is tabulated against the plain spin ratio.\n"
            f"name,value\nsrpA,{SRP_A:.1f}\nsrpB,{SRP_B:.1f}\n")


# ---------------------------------------------------------------------------
# Ground: the soft-layer rebound model, per unit of ball mass
# ---------------------------------------------------------------------------

BALL_RADIUS = 0.02137435991221653  # m
INERTIA_PER_MASS = 0.00018128640392026568  # m^2
PI = 3.141592653589793
STEP = 1e-05  # s, the rebound integrator's fixed step
FEET = 0.3048  # m per foot (the Stimpmeter is read in feet)


def cap_area(d):
    """Horizontal section of the ball at height d above its lowest point."""
    return PI * d * (2.0 * BALL_RADIUS - d)


def segment_area(d):
    """Part of the vertical central section below height d."""
    q = 1.0 - d / BALL_RADIUS
    r = math.sqrt(1.0 - q * q)
    return BALL_RADIUS * BALL_RADIUS * (math.atan2(r, q) - q * r)


def soil_derivative(s, k, c, base, layer, mu, iso, speed_in):
    """State (x, xd, y, yd, angle, spin) -> derivative and the at-rest flag, with
    the soil force cases of the rebound model (depth y into the ground)."""
    xd, depth, yd, spin = s[1], s[2], s[3], s[5]
    r = BALL_RADIUS
    below = depth - layer
    half_disc = 1.5707963267948966 * r * r
    if depth < 0.0:
        fx, fy, deep = 0.0, 0.0, False
    elif depth <= r and depth <= layer:
        fx = -iso * c * xd * segment_area(depth)
        fy = (-k * depth - c * yd) * cap_area(depth)
        deep = False
    elif layer < depth <= r:
        fx = -iso * c * xd * (segment_area(depth) - segment_area(below)) - iso * base * xd * segment_area(below)
        fy = (-k * layer - c * yd) * (cap_area(depth) - cap_area(below)) - base * yd * cap_area(below)
        deep = False
    elif r < depth <= layer:
        fx = -iso * c * xd * half_disc
        fy = (-k * r - c * yd) * PI * r * r
        deep = False
    elif below <= layer:
        fx = -iso * c * xd * (half_disc - segment_area(below)) - iso * base * xd * segment_area(below)
        fy = (-k * (layer - (depth - r)) - c * yd) * (PI * r * r - cap_area(below)) - base * yd * cap_area(below)
        deep = False
    else:
        fx = -iso * base * xd * half_disc
        fy = -base * yd * PI * r * r
        deep = True
    fy = min(fy, 0.0)
    force = math.sqrt(fx * fx + fy * fy)
    ux, uy = (fy / force, -fx / force) if force > 0.0 else (-1.0, 0.0)
    slip = r * spin + ux * xd + uy * yd
    sign = -1.0 if slip < 0.0 else (1.0 if slip > 0.0 else 0.0)
    friction = mu * force * sign
    d = (xd, fx - ux * friction, yd, fy - uy * friction, spin, -mu * force * sign * r / INERTIA_PER_MASS)
    at_rest = deep or (abs(d[3]) < 9.8 * 0.01 and abs(yd) < 0.01 * speed_in)
    return d, at_rest


def impact(vx, vy, spin, k, c, base, layer, mu, iso):
    """One impact with the rebound model's fixed-step RK4: returns the outgoing
    (xd, yd, spin), the greatest depth and whether the ball stayed in the ground."""
    s = (0.0, vx, 0.0, vy, 0.0, spin)
    t_max = (BALL_RADIUS + layer) / (0.01 * vy) + (BALL_RADIUS + layer) / vy
    t, deepest, at_rest = 0.0, 0.0, False

    def f(state):
        return soil_derivative(state, k, c, base, layer, mu, iso, vy)

    while not (s[2] < 0.0 and s[3] < 0.0) and not at_rest:
        k1, _ = f(s)
        k2, _ = f(tuple(a + 5e-06 * b for a, b in zip(s, k1)))
        k3, _ = f(tuple(a + 5e-06 * b for a, b in zip(s, k2)))
        k4, at_rest = f(tuple(a + 1e-05 * b for a, b in zip(s, k3)))
        s = tuple(a + 1.6666666666666669e-06 * (((2 * b2 + b1) + 2 * b3) + b4)
                  for a, b1, b2, b3, b4 in zip(s, k1, k2, k3, k4))
        t += STEP
        deepest = max(deepest, s[2])
        if t > t_max:
            break
    _, stuck = f(s)
    return (s[1], s[3], s[5]), deepest, stuck


def normal_impact(speed, k, c, base, layer):
    (_, yd, _), deepest, stuck = impact(0.0, speed, 0.0, k, c, base, layer, 0.5, 1.0)
    return (0.0 if stuck else -yd / speed), deepest


def penner_restitution(v):
    """Normal restitution of soft turf against normal impact speed (m/s), the
    fit of Penner (2002) to the impacts Haake photographed."""
    return 0.510 - 0.0375 * v + 0.000903 * v * v if v <= 20.0 else 0.120


# Penner's curve is the restitution normal to the crater the ball digs; the
# crater turns an oblique landing's rebound upward by an angle that grows in
# proportion to the impact speed, so that the vertical rebound of a landing
# is larger than the curve. The rebound model has no crater: its restitution
# is that vertical one, Penner's curve raised by a firmness factor m that grows
# in from 1 at rest to its full value at Haake's calibration speed (13.3 m/s
# normal), where m = 1.75 gives the calibration impact's vertical rebound
# within a tenth and Penner's first-bounce heights of irons.
FULL_CRATER_SPEED = 13.3  # m/s


def target_restitution(v, firmness):
    if firmness is None:
        return BUNKER_RESTITUTION
    return penner_restitution(v) * (1.0 + (firmness - 1.0) * min(v / FULL_CRATER_SPEED, 1.0))


# Sand returns almost nothing at any speed. The bunker's layer is not refitted:
# it was solved for this restitution and a 15 mm depth at 15 m/s with a 30 mm
# layer and a base damping of three times the layer's.
BUNKER_RESTITUTION = 0.05
FIT_SPEEDS = (2.0, 5.0, 10.0, 13.3, 15.0, 20.0)  # m/s, normal impact speeds of the fit

# Per surface: the targets (firmness m of the restitution curve, None for sand;
# peak depth of a 15 m/s normal impact, m), the friction, the Stimpmeter reading
# (ft) and the horizontal damping factor, then the soft layer fitted to the
# targets by `derive_tables.py --fit` (stiffness c1, damping c2, the base's
# damping as a multiple of c2, layer depth in m), kept to four digits.
SURFACES = (
    # id, name,           m,    depth,  mu,   stimp, xiso, c1,        c2,        base,  layer
    (1, "tee",             1.75, 0.007, 1.0,  7.0,  1.0,  3.275e+09, 2.819e+06, 3.322, 0.004970),
    (2, "tournament green", 1.75, 0.006, 0.25, 12.0, 2.0,  5.318e+09, 3.879e+06, 2.353, 0.004108),
    (3, "club green",      1.75, 0.007, 0.27, 9.0,  1.25, 3.275e+09, 2.819e+06, 3.322, 0.004970),
    (4, "soft fairway",    1.3,  0.012, 1.0,  4.0,  1.0,  1.052e+09, 1.549e+06, 0.5044, 0.005284),
    (5, "firm fairway",    1.75, 0.008, 1.0,  7.0,  1.0,  2.150e+09, 2.136e+06, 4.494, 0.005865),
    (6, "fringe",          1.5,  0.008, 0.6,  5.0,  1.2,  2.351e+09, 2.460e+06, 0.6614, 0.004474),
    (7, "rough",           1.0,  0.014, 1.0,  1.0,  0.55, 7.483e+08, 1.362e+06, 0.6002, 0.005076),
    (8, "bunker",          None, 0.015, 0.6,  0.5,  3.0,  6.157e+07, 1.117e+06, 3.0,   0.03),
)


def simplex_minimum(cost, x0, iterations=160, step=0.3):
    """Nelder and Mead's downhill simplex from x0, a fixed number of steps."""
    n = len(x0)
    simplex = [list(x0)] + [[x0[j] + (step if j == i else 0.0) for j in range(n)] for i in range(n)]
    values = [cost(x) for x in simplex]
    for _ in range(iterations):
        order = sorted(range(n + 1), key=lambda q: values[q])
        simplex, values = [simplex[q] for q in order], [values[q] for q in order]
        centre = [sum(x[j] for x in simplex[:-1]) / n for j in range(n)]
        reflected = [2.0 * centre[j] - simplex[-1][j] for j in range(n)]
        fr = cost(reflected)
        if fr < values[0]:
            expanded = [3.0 * centre[j] - 2.0 * simplex[-1][j] for j in range(n)]
            fe = cost(expanded)
            simplex[-1], values[-1] = (expanded, fe) if fe < fr else (reflected, fr)
        elif fr < values[-2]:
            simplex[-1], values[-1] = reflected, fr
        else:
            contracted = [0.5 * (centre[j] + simplex[-1][j]) for j in range(n)]
            fc = cost(contracted)
            if fc < values[-1]:
                simplex[-1], values[-1] = contracted, fc
            else:
                for q in range(1, n + 1):
                    simplex[q] = [0.5 * (simplex[0][j] + simplex[q][j]) for j in range(n)]
                    values[q] = cost(simplex[q])
    best = min(range(n + 1), key=lambda q: values[q])
    return simplex[best]


def fit_layer(firmness, depth):
    """Soft layer (c1, c2, base multiple, layer depth) whose normal impacts
    follow the target restitution over FIT_SPEEDS and sink to `depth` at
    15 m/s: least squares on the logarithms of the four."""
    def cost(z):
        k, c, layer, base = (math.exp(v) for v in z)
        if not (0.002 <= layer <= 0.05 and 0.5 <= base <= 200.0):
            return 1e9
        total = 0.0
        for v in FIT_SPEEDS:
            e, h = normal_impact(v, k, c, base * c, layer)
            total += 1e4 * (e - target_restitution(v, firmness)) ** 2
            if v == 15.0:
                total += 10.0 * math.log(h / depth) ** 2
        return total

    start = [math.log(1.5e9), math.log(2.0e6), math.log(0.006), math.log(5.0)]
    k, c, layer, base = (significant(math.exp(v)) for v in simplex_minimum(cost, start))
    return k, c, base, layer


def significant(value, digits=4):
    return float(f"{value:.{digits - 1}e}")


def ground_rows():
    return [(ident, name, k, c, significant(base * c), layer, mu, round(stimp_ft * FEET, 4), iso)
            for ident, name, _, _, mu, stimp_ft, iso, k, c, base, layer in SURFACES]


def ground_csv(rows):
    lines = ["# Ground surfaces of grnd.bin, one row per surface; the library uses id 5.\n"
             "# c1 stiffness of the soft layer (1/(m^2 s^2) per unit ball mass), c2 its\n"
             "# damping and c3 the damping of the base below it (1/(m^2 s)), len the layer\n"
             "# depth (m), mu the friction coefficient, stimp the Stimpmeter reading in\n"
             "# metres, xisofac the factor on the horizontal damping.\n"
             "# Written by tools/derive_tables.py from the targets documented there and in\n"
             "# docs/validation.md; sources in data/SOURCES.md.\n"
             "id,surface,c1,c2,c3,len,mu,stimp,xisofac\n"]
    for ident, name, k, c, d, layer, mu, stimp, iso in rows:
        lines.append(f"{ident},{name},{k:.4g},{c:.4g},{d:.4g},{layer:g},{mu:g},{stimp:g},{iso:g}\n")
    return "".join(lines)


def contact_time(vx, vy, spin, k, c, base, layer, mu, iso):
    """Time (ms) the ball spends in the ground on one impact."""
    n, state, at_rest = 0, (0.0, vx, 0.0, vy, 0.0, spin), False
    while not (state[2] < 0.0 and state[3] < 0.0) and not at_rest and n < 100000:
        k1, _ = soil_derivative(state, k, c, base, layer, mu, iso, vy)
        k2, _ = soil_derivative(tuple(a + 5e-06 * b for a, b in zip(state, k1)), k, c, base, layer, mu, iso, vy)
        k3, _ = soil_derivative(tuple(a + 5e-06 * b for a, b in zip(state, k2)), k, c, base, layer, mu, iso, vy)
        k4, at_rest = soil_derivative(tuple(a + 1e-05 * b for a, b in zip(state, k3)), k, c, base, layer, mu, iso, vy)
        state = tuple(a + 1.6666666666666669e-06 * (((2 * b2 + b1) + 2 * b3) + b4)
                      for a, b1, b2, b3, b4 in zip(state, k1, k2, k3, k4))
        n += 1
    return 1000.0 * n * STEP


# What each surface is, for the names file users pick surfaces from.
DESCRIPTIONS = {
    1: "tee box",
    2: "fast green (12 ft on the Stimpmeter)",
    3: "club green (9 ft on the Stimpmeter)",
    4: "soft and receptive fairway",
    5: "firm fairway (the surface of the C interface)",
    6: "fringe around a green",
    7: "rough",
    8: "sand bunker",
}


def surfaces_csv(rows):
    lines = ["# Names of the surfaces of grnd.bin, by id: what --surface, the C++ API's\n"
             "# ShotInput::surface and the other front ends take. Names are kebab-case.\n"
             "# Written by tools/derive_tables.py.\n"
             "id,name,description\n"]
    for ident, name, *_ in rows:
        lines.append(f"{ident},{name.replace(' ', '-')},{DESCRIPTIONS[ident]}\n")
    return "".join(lines)


# Landing speed (mph), angle (deg) and spin (rpm) of edition B's driver and
# 3, 5, 7, 9 irons under the validation conditions, as the shipped tables fly
# them (arcwell shot; they move when the aero tables do).
TOUR_LANDINGS = (("driver", 60.6, 39.6, 2341.0), ("3 iron", 52.5, 45.5, 3962.0), ("5 iron", 51.3, 46.9, 4566.0),
                 ("7 iron", 52.2, 47.7, 5910.0), ("9 iron", 51.0, 48.9, 7064.0))


def report(rows):
    print("normal restitution e (target) and peak depth (mm) at normal speeds of", FIT_SPEEDS, "m/s")
    print("Penner's soft turf:", " ".join(f"{penner_restitution(v):.3f}" for v in FIT_SPEEDS))
    for (ident, name, k, c, d, layer, mu, stimp, iso), surface in zip(rows, SURFACES):
        cells = []
        for v in FIT_SPEEDS:
            e, h = normal_impact(v, k, c, d, layer)
            cells.append(f"{e:.3f}({target_restitution(v, surface[2]):.3f})/{1000 * h:.1f}")
        print(f"  {ident} {name:17s} " + " ".join(cells))
    print("Haake's green impact, 18.6 m/s at 44.4 deg from the vertical with 484 rad/s back spin;")
    print("measured: out 5.1 m/s at 33.0 deg from the vertical (vx 2.78, vy 4.28), 145 rad/s top spin")
    vx = 18.6 * math.sin(math.radians(44.4))
    vy = 18.6 * math.cos(math.radians(44.4))
    for ident, name, k, c, d, layer, mu, stimp, iso in rows:
        (xd, yd, spin), deepest, stuck = impact(vx, vy, -484.0, k, c, d, layer, mu, iso)
        speed = math.hypot(xd, yd)
        angle = math.degrees(math.atan2(xd, -yd))
        ms = contact_time(vx, vy, -484.0, k, c, d, layer, mu, iso)
        print(f"  {ident} {name:17s} out {speed:.2f} m/s at {angle:.1f} deg (vx {xd:.2f}, vy {-yd:.2f}), "
              f"spin {spin:.0f} rad/s, depth {1000 * deepest:.1f} mm, contact {ms:.2f} ms"
              f"{' (stays in)' if stuck else ''}")
    print("Tour landings on the club green (the validation's B rows on the shipped tables): the drive")
    print("lands as fast into the ground as the irons, and the flat contact's upward exit follows that")
    print("speed (first bounce about vy^2 / 2g; Penner's drives 1.17-2.82 m, irons 0.54-0.97 m)")
    club_green = next(r for r in rows if r[0] == 3)
    for club, mph, deg, rpm in TOUR_LANDINGS:
        vx = mph * 0.44704 * math.cos(math.radians(deg))
        vy = mph * 0.44704 * math.sin(math.radians(deg))
        ups = []
        for mu in (club_green[6], 0.0):
            (xd, yd, spin), _, _ = impact(vx, vy, -rpm * PI / 30.0, *club_green[2:6], mu, club_green[8])
            ups.append(-yd)
        print(f"  {club:7s} in {vy:.2f} m/s down, {vx:.2f} along, {rpm:.0f} rpm: out up {ups[0]:.2f} m/s "
              f"({ups[0] * ups[0] / 19.6133:.2f} m), without friction {ups[1]:.2f}")


def fit_report():
    """Refits every soft layer to its targets (slow: about ten seconds a
    surface) and prints the values for SURFACES."""
    for ident, name, firmness, depth, *_ in SURFACES:
        if firmness is None:
            print(f"  {ident} {name:17s} kept: restitution {BUNKER_RESTITUTION} at 15 m/s, 15 mm, layer 30 mm")
            continue
        k, c, base, layer = fit_layer(firmness, depth)
        print(f"  {ident} {name:17s} c1 {k:.3e}  c2 {c:.3e}  base {base:.4g}  layer {layer:.4g}")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data"), help="output directory (default: data/)")
    parser.add_argument("--report", action="store_true", help="print the checks of the ground rows instead")
    parser.add_argument("--fit", action="store_true", help="refit the soft layers to their targets and print them")
    args = parser.parse_args(argv)
    if args.fit:
        fit_report()
        return 0
    rows = ground_rows()
    fit = read_fit()
    if args.report:
        report(rows)
        return 0
    files = {
        "aero_cl.csv": aero_csv("Lift coefficient CL", fitted(lift, "cl", fit)),
        "aero_cd.csv": aero_csv("Drag coefficient CD", fitted(drag, "cd", fit)),
        "aero_norm.csv": norm_csv(),
        "ground.csv": ground_csv(rows),
        "surfaces.csv": surfaces_csv(rows),
    }
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as handle:
            handle.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
