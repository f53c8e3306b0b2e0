// Elevation angle of the velocity, sample by sample, from a flight record's
// vertical velocity and speed.
#pragma once

#include <vector>

namespace arcwell::driver {

// pi/2 - acos(zd / spd) in rad. A one-element operand pairs with every element
// of the other; any other width mismatch is refused. A ratio outside [-1, 1]
// is refused before anything is computed; a NaN ratio (speed 0 and zd 0)
// gives NaN.
std::vector<double> flightElevation(const std::vector<double>& zd, const std::vector<double>& spd);

}  // namespace arcwell::driver
