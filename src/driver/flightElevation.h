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

// The refusals of flightElevation alone, in its order, for a path that keeps
// the elevation of a few samples only: it fails where the whole row would.
void requireElevationDomain(const std::vector<double>& zd, const std::vector<double>& spd);
// One sample's elevation, as flightElevation gives it.
double sampleElevation(double zd, double spd);

}  // namespace arcwell::driver
