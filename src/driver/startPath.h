// The path record begins as the launch flight, in global axes, with positions
// converted to yards.
#pragma once

#include "driver/PathRecord.h"
#include "flight/FlightRecord.h"
#include "runtime/constants.h"

namespace arcwell::driver {

// Replaces whatever path0 held by the launch flight `flt` (global frame):
// aeroAngle and nPts of the flight, its 27 arrays (x, y, z in yards) and the
// elevation of its velocity.
void startPath(const flight::FlightRecord& flt, PathRecord& path0);

}  // namespace arcwell::driver
