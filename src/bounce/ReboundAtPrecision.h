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

ReboundLast ReboundAtPrecision(double vx, double vy, double wz, const tables::GroundRow& ground,
                        ImpactPrecision precision);

}  // namespace arcwell::bounce
