// The path record begins as the launch flight, in global axes, with positions
// converted to yards.
#pragma once

#include "driver/PathRecord.h"
#include "flight/FlightRecord.h"

namespace arcwell::driver {

// 3.2808 / 3 as the double that division gives: one unit in the last place
// above the double nearest 1.0936. Hosts compare paths bit for bit, so the
// rounded quotient is the factor, not the decimal.
inline constexpr double yardsPerMetre = 1.0936000000000001;

// Replaces whatever path0 held by the launch flight `flt` (global frame):
// aeroAngle and nPts of the flight, its 27 arrays (x, y, z in yards) and the
// elevation of its velocity.
void startPath(const flight::FlightRecord& flt, PathRecord& path0);

}  // namespace arcwell::driver
