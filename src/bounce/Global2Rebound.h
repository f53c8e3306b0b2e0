// The bounce frame of one impact: y into the ground, x along the ground in the
// direction of motion, z = x × y across the plane of motion. The bounce model
// works in this plane and needs only the two in-plane velocities and the spin
// about z.
#pragma once

#include "runtime/vector3.h"

namespace arcwell::bounce {

struct ReboundFrame {
    double vx;  // m/s along the ground
    double vy;  // m/s into the ground (positive while descending)
    double wz;  // rad/s about the frame's z axis
    Mat3 M;     // rows: the frame axes in global coordinates
};

// n: outward ground normal of any non-zero length; v, w: velocity (m/s) and
// spin (rad/s) in global coordinates. When v is within 0.1° of the normal the
// frame takes its direction from the spin.
ReboundFrame Global2Rebound(const Vec3& n, const Vec3& v, const Vec3& w);

// The same frame for the level ground plane, normal (0, 0, 1): bit for bit the
// result of Global2Rebound with that normal, without its normal check.
ReboundFrame Global2ReboundVertical(const Vec3& v, const Vec3& w);

}  // namespace arcwell::bounce
