// The one thing the shot needs of an impact: the state in which the ball
// leaves the ground (or comes to rest in it), without the record of the
// contact. The same steps as Rebound, so the same values as the last sample
// of its record, to the bit.
#pragma once

#include "tables/GroundTable.h"

namespace arcwell::bounce {

struct ReboundLast {
    double nPts = 0.0;  // samples Rebound's record would hold
    double xd = 0.0;    // m/s along the ground
    double yd = 0.0;    // m/s into the ground (negative when leaving)
    double tzd = 0.0;   // rad/s
};

// Arguments as for Rebound.
ReboundLast ReboundLastSample(double vx, double vy, double wz, const tables::GroundRow& ground);

}  // namespace arcwell::bounce
