#!/usr/bin/env python3
"""Derives the CSV sources in data/ from the documented models: the lift and
drag coefficients of the ball on the lookup grid (aero_cl.csv, aero_cd.csv,
aero_norm.csv) and the soft-ground parameters of the eight surfaces (ground.csv).

    derive_tables.py [--out DIR]     write the CSV files (default: data/)
    derive_tables.py --report        print the checks behind the ground rows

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
# 200 mph ball in cold dense air), dense through the drag crisis (4.5e4 to 9e4)
# and the edge of the low-Re lift loss (9e4 to 1.4e5).
REYNOLDS_GRID = (2.0e4, 3.0e4, 4.0e4, 4.5e4, 5.0e4, 5.5e4, 6.0e4, 6.5e4, 7.0e4, 7.5e4,
                 8.0e4, 8.5e4, 9.0e4, 1.0e5, 1.1e5, 1.2e5, 1.3e5, 1.4e5, 1.6e5, 1.8e5,
                 2.0e5, 2.2e5, 2.5e5, 3.0e5)

# The shapes below follow the wind-tunnel and still-air data; the control values
# and transition bounds were fitted, inside those shapes, to the tour
# launch-monitor averages and the published altitude and temperature gains
# (docs/validation.md, section 1.4). They are kept to five decimals so that the
# table reproduces the fitted one exactly.
#
# Lift against spin ratio at Re <= 1e5 and at Re >= 2.5e5, blended between:
# monotone cubics through these points (S, CL), held constant above S = 1.
LIFT_POINTS_MID = ((0.0, 0.0), (0.05, 0.15899), (0.1, 0.19817), (0.15, 0.23733), (0.2, 0.27649),
                   (0.3, 0.34050), (0.45, 0.34432), (0.7, 0.35066), (1.0, 0.35827))
LIFT_POINTS_HIGH = ((0.0, 0.0), (0.05, 0.11736), (0.1, 0.14560), (0.15, 0.17237), (0.2, 0.19869),
                    (0.3, 0.24576), (0.45, 0.24597), (0.7, 0.24614), (1.0, 0.24632))
LIFT_BLEND_RE = (1.0e5, 2.5e5)
# Low-Re lift loss: up to this fraction of the lift is lost below LIFT_LOSS_RE[0],
# fading out by LIFT_LOSS_RE[1] and towards the spin ratio LIFT_LOSS_SPIN.
LIFT_LOSS = 0.5195
LIFT_LOSS_RE = (9.173e4, 1.491e5)
LIFT_LOSS_SPIN = 0.2045

# Turbulent (supercritical) drag against spin ratio at Re <= 1.2e5 and at
# Re >= 2.5e5 (the post-critical rise), blended between; held above S = 1.
DRAG_POINTS_MID = ((0.0, 0.19102), (0.1, 0.23211), (0.2, 0.28189), (0.3, 0.31252), (0.45, 0.33397),
                   (0.7, 0.33478), (1.0, 0.33588))
DRAG_POINTS_HIGH = ((0.0, 0.19100), (0.1, 0.25144), (0.2, 0.31065), (0.3, 0.36738), (0.45, 0.42539),
                    (0.7, 0.46000), (1.0, 0.48000))
DRAG_BLEND_RE = (1.2e5, 2.5e5)
# Laminar (subcritical) drag CD = 0.5 + 0.03706 S, blended into the turbulent
# drag across the crisis from DRAG_CRISIS_RE[0] to DRAG_CRISIS_RE[1].
DRAG_LAMINAR = (0.5, 0.03706)
DRAG_CRISIS_RE = (5.752e4, 8.630e4)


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


LIFT_MID = monotone_cubic(LIFT_POINTS_MID)
LIFT_HIGH = monotone_cubic(LIFT_POINTS_HIGH)
DRAG_MID = monotone_cubic(DRAG_POINTS_MID)
DRAG_HIGH = monotone_cubic(DRAG_POINTS_HIGH)


def log_step(re, bounds):
    return smoothstep(math.log(re), math.log(bounds[0]), math.log(bounds[1]))


def lift(s, re):
    blend = log_step(re, LIFT_BLEND_RE)
    value = LIFT_MID(s) * (1.0 - blend) + LIFT_HIGH(s) * blend
    below = 1.0 - log_step(re, LIFT_LOSS_RE)
    return value * (1.0 - LIFT_LOSS * below * (1.0 - smoothstep(s, 0.0, LIFT_LOSS_SPIN)))


def drag(s, re):
    blend = log_step(re, DRAG_BLEND_RE)
    turbulent = DRAG_MID(s) * (1.0 - blend) + DRAG_HIGH(s) * blend
    laminar = DRAG_LAMINAR[0] + DRAG_LAMINAR[1] * s
    below = 1.0 - log_step(re, DRAG_CRISIS_RE)
    return turbulent + (laminar - turbulent) * below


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
        lines.append(f"{re:.0f}," + ",".join(f"{function(s, re):.4f}" for s in SPIN_GRID) + "\n")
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
REFERENCE_SPEED = 15.0  # m/s, a typical normal landing speed of a full shot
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


def undamped_stiffness(depth, speed):
    """Stiffness that stops a ball of normal speed `speed` at `depth` when nothing
    damps it: the kinetic energy per unit mass, v^2 / 2, equals the work of the
    pressure K z over the spherical cap, the integral of K z pi z (2R - z) dz."""
    r = BALL_RADIUS
    return speed * speed / (2.0 * PI * (2.0 * r * depth ** 3 / 3.0 - depth ** 4 / 4.0))


def solve_layer(depth, restitution, layer, base_ratio):
    """Stiffness K and damping C of the soft layer such that a normal impact at
    REFERENCE_SPEED sinks to `depth` and leaves with `restitution`. Newton's
    method on (ln K, ln C), started from the undamped stiffness."""
    x = [math.log(3.0 * undamped_stiffness(depth, REFERENCE_SPEED)), math.log(2.0e6)]

    def residual(z):
        k, c = math.exp(z[0]), math.exp(z[1])
        e, h = normal_impact(REFERENCE_SPEED, k, c, base_ratio * c, layer)
        return [math.log(h / depth), e - restitution]

    for _ in range(30):
        r0 = residual(x)
        if abs(r0[0]) < 1e-9 and abs(r0[1]) < 1e-9:
            break
        step = 1e-4
        j = []
        for col in range(2):
            z = list(x)
            z[col] += step
            r1 = residual(z)
            j.append([(r1[0] - r0[0]) / step, (r1[1] - r0[1]) / step])
        det = j[0][0] * j[1][1] - j[1][0] * j[0][1]
        dx0 = (-r0[0] * j[1][1] + r0[1] * j[1][0]) / det
        dx1 = (-r0[1] * j[0][0] + r0[0] * j[0][1]) / det
        scale = min(1.0, 1.0 / max(abs(dx0), abs(dx1)))
        x = [x[0] + scale * dx0, x[1] + scale * dx1]
    return math.exp(x[0]), math.exp(x[1])


# Design targets per surface: peak depth (m) and normal restitution of a 15 m/s
# normal impact, soft-layer depth (m), base damping as a multiple of the layer's,
# friction, Stimpmeter reading (ft), horizontal damping factor.
SURFACES = (
    # id, name,            depth,  e,    layer, base, mu,   stimp ft, xisofac
    (1, "tee",              0.007, 0.26, 0.010, 5.0,  1.0,  7.0,  1.0),
    (2, "tournament green", 0.006, 0.31, 0.008, 5.0,  0.25, 12.0, 1.4),
    (3, "club green",       0.007, 0.29, 0.010, 5.0,  0.4,  9.0,  1.4),
    (4, "soft fairway",     0.012, 0.15, 0.015, 5.0,  1.0,  4.0,  1.0),
    (5, "firm fairway",     0.008, 0.23, 0.010, 5.0,  1.0,  7.0,  1.0),
    (6, "fringe",           0.008, 0.25, 0.012, 5.0,  0.6,  5.0,  1.2),
    (7, "rough",            0.014, 0.12, 0.025, 5.0,  1.0,  1.5,  2.0),
    (8, "bunker",           0.015, 0.05, 0.030, 3.0,  0.6,  0.5,  3.0),
)


def significant(value, digits=4):
    return float(f"{value:.{digits - 1}e}")


def ground_rows():
    rows = []
    for ident, name, depth, e, layer, base_ratio, mu, stimp_ft, iso in SURFACES:
        k, c = solve_layer(depth, e, layer, base_ratio)
        k, c = significant(k), significant(c)
        rows.append((ident, name, k, c, significant(base_ratio * c), layer, mu, round(stimp_ft * FEET, 4), iso))
    return rows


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


def report(rows):
    print("normal restitution e and peak depth (mm) at normal speeds of 2, 5, 10, 15, 20 m/s;")
    print("Penner's soft turf: e = 0.439, 0.345, 0.225, 0.151, 0.121")
    for ident, name, k, c, d, layer, mu, stimp, iso in rows:
        cells = []
        for v in (2.0, 5.0, 10.0, 15.0, 20.0):
            e, h = normal_impact(v, k, c, d, layer)
            cells.append(f"{e:.3f}/{1000 * h:.1f}")
        print(f"  {ident} {name:18s} " + "  ".join(cells))
    print("Haake's green impact, 18.6 m/s at 44.4 deg from the vertical with 484 rad/s back spin;")
    print("measured: out 5.1 m/s at 33.0 deg from the vertical (vx 2.78, vy 4.28), 145 rad/s top spin")
    vx = 18.6 * math.sin(math.radians(44.4))
    vy = 18.6 * math.cos(math.radians(44.4))
    for ident, name, k, c, d, layer, mu, stimp, iso in rows:
        (xd, yd, spin), deepest, stuck = impact(vx, vy, -484.0, k, c, d, layer, mu, iso)
        speed = math.hypot(xd, yd)
        angle = math.degrees(math.atan2(xd, -yd))
        print(f"  {ident} {name:18s} out {speed:.2f} m/s at {angle:.1f} deg (vx {xd:.2f}, vy {-yd:.2f}), "
              f"spin {spin:.0f} rad/s, depth {1000 * deepest:.1f} mm{' (stays in)' if stuck else ''}")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data"), help="output directory (default: data/)")
    parser.add_argument("--report", action="store_true", help="print the checks of the ground rows instead")
    args = parser.parse_args(argv)
    rows = ground_rows()
    if args.report:
        report(rows)
        return 0
    files = {
        "aero_cl.csv": aero_csv("Lift coefficient CL", lift),
        "aero_cd.csv": aero_csv("Drag coefficient CD", drag),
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
