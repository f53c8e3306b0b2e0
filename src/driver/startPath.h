// The path record begins as the launch flight, in global axes, with positions
// converted to yards.
#pragma once

#include "driver/PathRecord.h"
#include "flight/FlightRecord.h"
#include "runtime/constants.h"

namespace arcwell::driver {

// Replaces whatever path0 held by the launch flight `flt` (global frame):
// aeroAngle and nPts of the flight, its 27 arrays (x, y, z in yards) and the
// elevation of its velocity; with summaryOnly, only the arrays the summary
// reads (PathRecord::readBySummary), and every later phase appends to those.
void startPath(const flight::FlightRecord& flt, PathRecord& path0, bool summaryOnly = false);

}  // namespace arcwell::driver
