// The shot summary the core computes: 37 values, listed once. Speeds in mph,
// angles in degrees, spins in rpm, distances in yards unless noted; offline
// values are positive to the right of the target. The edges copy it into
// their own records by field name (copySummary), so a record of another
// order or with more fields cannot pair one value with another's name.
#pragma once

namespace arcwell::driver {

// X(name) for each field, in record order.
#define ARCWELL_SUMMARY_FIELDS(X) \
    X(k1)              /* 1 after a completed shot, 0 after the out-of-range return */ \
    X(launchSpd)       /* mph, signed */ \
    X(launchAng)       /* deg */ \
    X(launchSpin)      /* rpm, positive for back spin */ \
    X(totalDist)       /* yd downrange, launch to rest */ \
    X(carryDist)       /* yd downrange, launch to first landing */ \
    X(apexHt)          /* yd, greatest height */ \
    X(landAng)         /* deg, magnitude at first landing */ \
    X(carryOff)        /* yd offline at first landing, right positive */ \
    X(totalOff)        /* yd offline at rest, right positive */ \
    X(landIdx)         /* path index (from 1) of the first landing */ \
    X(endIdx)          /* path index of the last sample */ \
    X(landSpd)         /* mph at first landing, signed */ \
    X(landSpin)        /* rpm at first landing, signed */ \
    X(landTime)        /* s, time of first landing */ \
    X(nHops)           /* number of hops */ \
    X(hop1Dist)        /* yd, first hop along the landing direction */ \
    X(bounceDist)      /* yd, first to last landing along the landing direction */ \
    X(rollSpd)         /* mph, horizontal speed at the start of the roll */ \
    X(rollSpin)        /* rpm at the start of the roll, signed */ \
    X(rollSpinNoSlip)  /* rpm of rolling without sliding at the roll-start speed */ \
    X(slideX)          /* m (not yd), downrange part of the slide at the roll start */ \
    X(rollDist)        /* yd along the roll direction */ \
    X(apexX)           /* yd downrange of the apex */ \
    X(apexAng)         /* deg, apex elevation seen from the launch point */ \
    X(apexAngRatio)    /* apexAng / launchAng */ \
    X(runDist)         /* yd, totalDist - carryDist */ \
    X(z085)            /* yd, height 0.85 s after launch */ \
    X(y085)            /* yd, y 0.85 s after launch, positive to the left */ \
    X(x085)            /* yd, x 0.85 s after launch */ \
    X(apexRatio085)    /* apexHt / z085 */ \
    X(elevFromLandY)   /* deg; NaN when fewer than 30 samples follow the apex */ \
    X(elevFromLandX)   /* deg; NaN when fewer than 30 samples follow the apex */ \
    X(k34)             /* 1 */ \
    X(grndId)          /* id of the ground row used, 5 */ \
    X(k36)             /* 90 */ \
    X(totalEst)        /* yd, total estimated from landing angle and carry */

#define ARCWELL_SUMMARY_COUNT(name) +1
inline constexpr int summaryFieldCount = 0 ARCWELL_SUMMARY_FIELDS(ARCWELL_SUMMARY_COUNT);
#undef ARCWELL_SUMMARY_COUNT

struct ShotSummary {
#define ARCWELL_SUMMARY_MEMBER(name) double name = 0.0;
    ARCWELL_SUMMARY_FIELDS(ARCWELL_SUMMARY_MEMBER)
#undef ARCWELL_SUMMARY_MEMBER
};

// Target: any record with a member of each name that a double converts to.
template <class Target>
void copySummary(const ShotSummary& from, Target& to)
{
#define ARCWELL_SUMMARY_COPY(name) to.name = from.name;
    ARCWELL_SUMMARY_FIELDS(ARCWELL_SUMMARY_COPY)
#undef ARCWELL_SUMMARY_COPY
}

}  // namespace arcwell::driver
