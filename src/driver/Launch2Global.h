// The ball's launch velocity and spin in the global frame (x downrange, y to
// the left, z up).
#pragma once

#include "runtime/vector3.h"

namespace arcwell::driver {

struct LaunchVectors {
    Vec3 v;  // m/s
    Vec3 w;  // rad/s
};

// speed in m/s, launchAngle and sideAngle in rad (a positive side angle turns
// the velocity towards +y), sideSpin and backSpin in rad/s as the y and z
// components of the spin. The spin does not depend on the launch direction.
LaunchVectors Launch2Global(double speed, double launchAngle, double sideAngle, double sideSpin,
                            double backSpin);

}  // namespace arcwell::driver
