// One impact by the classical RK4 integration of Rebound at an eighth of its
// step, 1.25e-6 s (or another), with the same stop tests: the reference
// precision's impacts until the stick/slip integration at a tight tolerance
// replaced it, kept for the accuracy study and the impact tests. Its hop
// decisions do not converge with the step: once the ball grips, the friction
// flips sign from step to step, and the at-rest test, which reads the normal
// acceleration under the latest stage's friction, passes at the instant one
// of +mu·F and -mu·F cancels the soil's push, with the ball still deep in
// the ground and pushed out; the contact then ends there, and a step that
// falls either side of that instant decides whether the ball hops
// (docs/performance.md, "Is the reference converged").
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
