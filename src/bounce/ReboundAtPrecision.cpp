#include "bounce/ReboundAtPrecision.h"

#include "bounce/ReboundReference.h"
#include "bounce/ReboundStickSlip.h"

namespace arcwell::bounce {

ReboundLast ReboundAtPrecision(double vx, double vy, double wz, const tables::GroundRow& ground,
                        ImpactPrecision precision)
{
    switch (precision) {
    case ImpactPrecision::fast:
        return ReboundStickSlip(vx, vy, wz, ground);
    case ImpactPrecision::reference:
        return ReboundReference(vx, vy, wz, ground);
    case ImpactPrecision::exact:
        break;
    }
    return ReboundLastSample(vx, vy, wz, ground);
}

}  // namespace arcwell::bounce
