// The roll frame: z along the ground normal, x along the motion projected onto
// the ground, y = z × x to the left of it. The roll runs along x with spin
// about y.
#pragma once

#include "runtime/vector3.h"

namespace arcwell::roll {

struct RollFrame {
    double vx;  // m/s along the roll direction
    double wy;  // rad/s about the frame's y axis (rolling forward: vx / R)
    Mat3 M;     // rows: the frame axes in global coordinates
};

// n: outward ground normal of any non-zero length; v, w: velocity (m/s) and
// spin (rad/s) in global coordinates. When v is within 0.1° of the normal the
// frame takes its direction from the spin.
RollFrame Global2Roll(const Vec3& n, const Vec3& v, const Vec3& w);

}  // namespace arcwell::roll
