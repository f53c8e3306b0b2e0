// One impact by the classical RK4 integration of Rebound at an eighth of its
// step, 1.25e-6 s: converged to well under a hundredth of a yard in a shot's
// totals, at eight times the cost. For checking the other two integrations,
// and for whoever wants the model's answer at any cost.
#pragma once

#include "bounce/ReboundLastSample.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

namespace reference {

inline constexpr double step = 1.25e-06;               // s
inline constexpr double halfStep = 6.25e-07;           // s
inline constexpr double sixthStep = 2.0833333333333336e-07;  // s

}  // namespace reference

// Arguments and result as ReboundLastSample, with the same stop tests.
ReboundLast ReboundReference(double vx, double vy, double wz, const tables::GroundRow& ground);

}  // namespace arcwell::bounce
