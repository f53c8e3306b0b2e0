#include "bounce/ReboundAtPrecision.h"

#include "bounce/ReboundReference.h"
#include "bounce/ReboundStickSlip.h"

namespace arcwell::bounce {

ReboundLast ReboundAtPrecision(double vx, double vy, double wz, const tables::GroundRow& ground,
                               ImpactPrecision precision, const ImpactRefinement& refinement)
{
    switch (precision) {
    case ImpactPrecision::fast:
        return ReboundStickSlip(vx, vy, wz, ground, nullptr,
                                refinement.tolerance > 0.0 ? refinement.tolerance
                                                           : stickSlip::tolerance);
    case ImpactPrecision::reference:
        if (refinement.rk4Step > 0.0) {
            // Each size correctly rounded, as the constants of the fixed steps are.
            const double h = refinement.rk4Step;
            return ReboundReference(vx, vy, wz, ground, {h, h / 2.0, h / 6.0});
        }
        return ReboundStickSlip(vx, vy, wz, ground, nullptr,
                                refinement.tolerance > 0.0 ? refinement.tolerance
                                                           : stickSlip::referenceTolerance);
    case ImpactPrecision::exact:
        break;
    }
    return ReboundLastSample(vx, vy, wz, ground);
}

}  // namespace arcwell::bounce
