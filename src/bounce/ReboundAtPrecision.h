// The exit state of an impact at the precision a shot asks for.
#pragma once

#include "bounce/ReboundLastSample.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

enum class ImpactPrecision {
    exact,      // ReboundLastSample: the fixed-step RK4 of the C entry point, to the bit
    fast,       // ReboundStickSlip: adaptive, with sticking friction
    reference,  // ReboundReference: the same RK4 at an eighth of the step
};

// Each precision's own integration made finer or coarser, for measuring how
// far its answer is from converged (bench/precision_study); zero keeps the
// precision's own. Not used by exact, whose steps are the C entry point's.
struct ImpactRefinement {
    double rk4Step = 0.0;    // s, the reference's fixed step
    double tolerance = 0.0;  // of fast's error norm (stickSlip::tolerance)
};

ReboundLast ReboundAtPrecision(double vx, double vy, double wz, const tables::GroundRow& ground,
                               ImpactPrecision precision, const ImpactRefinement& refinement = {});

}  // namespace arcwell::bounce
