// One impact by the classical RK4 integration of Rebound at an eighth of its
// step, 1.25e-6 s, with the same stop tests: a shot's totals converged to a
// few thousandths of a yard, at eight times the cost of the impacts. For
// checking the other two integrations, and for whoever wants the model's
// answer at any cost. (No step is converged for every shot: the at-rest test
// can hold for an instant at the deepest point of a bounce, and the finer the
// step the likelier a step ends in that instant and ends the contact there.)
#pragma once

#include "bounce/ReboundLastSample.h"
#include "numeric/rk4Step.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

namespace reference {

inline constexpr numeric::RK4Sizes sizes = {1.25e-06, 6.25e-07, 2.0833333333333336e-07};  // s
inline constexpr double step = sizes.step;

}  // namespace reference

// Arguments and result as ReboundLastSample, with the same stop tests; sizes:
// the step, for a study of how the answer moves with it.
ReboundLast ReboundReference(double vx, double vy, double wz, const tables::GroundRow& ground,
                             const numeric::RK4Sizes& sizes = reference::sizes);

}  // namespace arcwell::bounce
