// The quantities of a path sample, listed once in record order: the flight
// record, the path record, the host's C records, and the way a phase joins
// the path are all generated from these lists, and every copy between them
// pairs fields by name.
//
// X(name, join): how a phase's samples of the field join the path —
//   shifted   by the path's value at the join (time, rotation angles),
//   position  converted from metres to yards, then shifted,
//   asIs      taken as they are (rates, speeds, coefficients).
#pragma once

// The 27 quantities of a flight. Units: t s since the start of the phase;
// x y z m in a flight, yd in the path; xd.. m/s; xdd.. m/s²; tx.. rad;
// txd.. rad/s; txdd.. rad/s²; spd m/s over ground; spdRel m/s relative to
// the air; spn rad/s; cl cd cm; srp spin ratio; re Reynolds number.
#define ARCWELL_FLIGHT_FIELDS(X) \
    X(t, shifted)                \
    X(x, position)               \
    X(y, position)               \
    X(z, position)               \
    X(xd, asIs)                  \
    X(yd, asIs)                  \
    X(zd, asIs)                  \
    X(xdd, asIs)                 \
    X(ydd, asIs)                 \
    X(zdd, asIs)                 \
    X(tx, shifted)               \
    X(ty, shifted)               \
    X(tz, shifted)               \
    X(txd, asIs)                 \
    X(tyd, asIs)                 \
    X(tzd, asIs)                 \
    X(txdd, asIs)                \
    X(tydd, asIs)                \
    X(tzdd, asIs)                \
    X(spd, asIs)                 \
    X(spdRel, asIs)              \
    X(spn, asIs)                 \
    X(cl, asIs)                  \
    X(cd, asIs)                  \
    X(cm, asIs)                  \
    X(srp, asIs)                 \
    X(re, asIs)

// The path's 28: the flight's, then elev, rad, the elevation of the velocity.
#define ARCWELL_PATH_FIELDS(X) ARCWELL_FLIGHT_FIELDS(X) X(elev, asIs)
