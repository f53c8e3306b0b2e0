// The 37-value shot summary, read off the finished path. Distances come from
// path positions and are in yards; the slide distance comes from the roll and
// stays in metres.
#pragma once

#include <cstdint>

#include "driver/PathRecord.h"
#include "driver/ShotSummary.h"
#include "roll/RollRecord.h"

namespace arcwell::driver {

// Path indices (from 1) kept by the shot sequence while the path grows.
struct LandingIndices {
    std::int32_t iLand1 = 0;  // first landing: the launch flight's last sample
    std::int32_t iLand2 = 0;  // second landing, or iLand1 without a hop
    std::int32_t iLast = 0;   // last landing, where the roll starts
    int nImpacts = 0;
};

// Of `roll` only the scalars are read, which its rotation to global axes
// leaves in the roll frame: the slide distance along the roll direction, and
// the count that locates the roll's first sample at the end of the path.
// `path0` whole or kept for its summary (PathRecord::summaryOnly): the same
// summary to the bit.
//
// When fewer than 30 samples follow the apex, elevFromLandY and elevFromLandX
// are NaN; every other field is computed as usual.
ShotSummary summarizeShot(const PathRecord& path0, const LandingIndices& landings,
                          const roll::RollRecord& roll);

}  // namespace arcwell::driver
