/*
 * Applies R in place to the samples the record counts.
 */
#include "flight/Trajectory2Global.h"

#include <cstddef>

#include "runtime/rotateTriples.h"

namespace arcwell::flight {

void Trajectory2Global(const Mat3& R, FlightRecord& flt)
{
    // A negative count would wrap to a huge size_t.
    if (flt.nPts > 0) {
        runtime::rotateTriples(R, flt, static_cast<std::size_t>(flt.nPts));
    }
}

}  // namespace arcwell::flight
