// The end of one impact back in global coordinates.
#pragma once

#include "runtime/vector3.h"

namespace arcwell::bounce {

struct ReboundExit {
    double elevation;  // rad, positive when the ball leaves the ground upwards
    Vec3 v;            // m/s
    Vec3 w;            // rad/s: only the spin about the bounce z axis survives
    double azimuth;    // rad
};

// R: the transpose of the rotation Global2Rebound returned for the impact;
// xd, yd, tzd: the bounce's last velocities and spin in the bounce frame.
ReboundExit Rebound2Global(const Mat3& R, double xd, double yd, double tzd);

}  // namespace arcwell::bounce
