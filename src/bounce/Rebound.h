// One impact of the ball on soft ground, in the bounce frame.
#pragma once

#include "bounce/BounceRecord.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce {

// vx, vy, wz: velocity along the ground, velocity into the ground (m/s) and
// spin about the bounce z axis (rad/s), as Global2Rebound gives them. Of the
// ground row it uses c1, c2, c3, len, mu and xisofac. Every field of rbnd is
// overwritten; its last sample is the state in which the ball leaves the
// ground (or comes to rest in it).
void Rebound(double vx, double vy, double wz, const tables::GroundRow& ground, BounceRecord& rbnd);

}  // namespace arcwell::bounce
