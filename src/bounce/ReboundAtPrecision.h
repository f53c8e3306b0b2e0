// The exit state of an impact at the precision a shot asks for.
#pragma once

#include "bounce/ReboundLastSample.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

enum class ImpactPrecision {
    exact,      // ReboundLastSample: the fixed-step RK4 of the C entry point, to the bit
    fast,       // ReboundStickSlip: adaptive, with sticking friction
    reference,  // ReboundStickSlip at stickSlip::referenceTolerance: converged
};

// Each precision's own integration made finer or coarser, for measuring how
// far its answer is from converged (bench/precision_study); zero keeps the
// precision's own. Not used by exact, whose steps are the C entry point's.
struct ImpactRefinement {
    // s: the reference's impacts by the fixed-step RK4 of exact at this step
    // (ReboundReference; at an eighth of exact's step, the former reference).
    double rk4Step = 0.0;
    double tolerance = 0.0;  // of the stick/slip integration's error norm
};

ReboundLast ReboundAtPrecision(double vx, double vy, double wz, const tables::GroundRow& ground,
                               ImpactPrecision precision, const ImpactRefinement& refinement = {});

}  // namespace arcwell::bounce
