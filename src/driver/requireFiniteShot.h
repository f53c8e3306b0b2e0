// The last check of a shot before it is returned as completed: a value that
// is not finite where the record promises a number means the inputs took the
// equations outside what they can represent, and the shot is a failure, not a
// result.
#pragma once

#include "driver/PathRecord.h"
#include "driver/ShotSummary.h"

namespace arcwell::driver {

// Raises a report naming the first non-finite value (summary fields in record
// order, then the path arrays sample by sample). The summary ratios that are
// undefined for some shots are exempt, as Arcwell.h documents: apexAng,
// apexAngRatio, apexRatio085, elevFromLandY and elevFromLandX.
void requireFiniteShot(const ShotSummary& summary, const PathRecord& path);

}  // namespace arcwell::driver
