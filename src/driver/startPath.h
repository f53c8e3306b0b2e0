// The path record begins as the launch flight, in global axes, with positions
// converted to yards.
#pragma once

#include "driver/PathRecord.h"
#include "flight/FlightRecord.h"
#include "runtime/constants.h"

namespace arcwell::driver {

// Replaces whatever path0 held by the launch flight `flt` (global frame):
// aeroAngle and nPts of the flight, its 27 arrays (x, y, z in yards) and the
// elevation of its velocity; with summaryOnly, what a path kept for its
// summary holds (PathRecord::summaryOnly): t and the positions, and the
// whole of its first and last samples. Every later phase appends likewise.
void startPath(const flight::FlightRecord& flt, PathRecord& path0, bool summaryOnly = false);

// Keeps the whole of the flight's sample k (from 0) as the path's sample
// path0.nPts, the elevation worked out for it alone. The flight holds at
// least the arrays a path kept for its summary reads (xd .. tzd, spd, spn).
void keepSample(PathRecord& path0, const flight::FlightRecord& flt, std::size_t k);

}  // namespace arcwell::driver
