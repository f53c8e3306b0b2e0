// One impact integrated with the friction in its two regimes (StickSlipEqns)
// by the embedded Dormand-Prince 5(4) pair under error control, the switches
// between the regimes located as events. A fraction of the work of the fixed
// RK4 steps of Rebound (tens of steps an impact instead of hundreds), and
// free of the chatter of a friction whose sign flips from step to step once
// the ball grips.
#pragma once

#include <cstddef>
#include <vector>

#include "bounce/ReboundLastSample.h"
#include "bounce/ReboundState.h"
#include "bounce/StickSlipEqns.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

namespace stickSlip {

// Of the error norm of the flight's integrator. With the launch flight at
// 5e-7, 2e-6 keeps carry and total within 0.01 yd of the converged reference
// on 99.95 to 100 % of the accuracy study's shots (bench/precision_study,
// seeds 1 to 8), 3e-6 on 99.85 to 99.95 % for a tenth fewer instructions a
// fast drive.
inline constexpr double tolerance = 2e-6;
// The reference precision's: the answers of 1e-8, 1e-9, 1e-10 and 1e-11 agree
// to 0.0005 yd on every total of the accuracy study and on every hop count,
// where the fixed RK4 steps part with their step (docs/performance.md).
inline constexpr double referenceTolerance = 1e-10;
// s: a contact lasts some 1e-3 s, and its first step of 1e-5 s had an error
// a ten-thousandth of the tolerance.
inline constexpr double firstStep = 3e-05;
// Of the fraction of a step: how closely a switch of regime is located. 1e-6
// before: 1e-4 saves 2 % of a fast drive's instructions, for one shot of the
// 2,024 of the accuracy study beyond 0.01 yd (the first step of 3e-5 s
// brought four back).
inline constexpr double eventResolution = 1e-4;
inline constexpr double minimumStep = 1e-09;    // s; a step this small is accepted whatever its error
inline constexpr std::size_t maximumSteps = 20000;  // attempts per impact before the report

}  // namespace stickSlip

// The state after each accepted step or switch of regime, for whoever wants
// to see the contact (tests, plots).
struct StickSlipSample {
    double t = 0.0;  // s since the impact
    // Only xd, y, yd and tzd are integrated: x, tz and the force integrals,
    // which nothing depends on, read 0.
    ReboundState s{};
    FrictionRegime regime = FrictionRegime::sliding;
    StickSlipRates rates;  // the soil model at s under that regime
};

// Arguments and result as ReboundLastSample, nPts counting the accepted steps
// and switches plus one. Ends with the same tests: out of the ground and
// moving away, at rest in it (velocities and spin reported as 0), or past the
// time limit. More than stickSlip::maximumSteps attempts end in a report
// ("Rebound: the impact did not end within the step limit."). tolerance: of
// the error norm, for a study of how the answer moves with it.
ReboundLast ReboundStickSlip(double vx, double vy, double wz, const tables::GroundRow& ground,
                             std::vector<StickSlipSample>* trace = nullptr,
                             double tolerance = stickSlip::tolerance);

}  // namespace arcwell::bounce
