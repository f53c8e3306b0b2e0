// Cuts a flight where it last comes down through the ground plane z = 0.
#pragma once

#include "flight/FlightRecord.h"

namespace arcwell::flight {

// The landing sample takes the place of the first sample at or below the
// ground after the last descent: every array is interpolated linearly in the
// crossing fraction of z, and the samples after it are dropped. A record of
// fewer than two samples is left alone. A flight that never comes down ends
// the run.
void ClipTrajectory(FlightRecord& flt);

}  // namespace arcwell::flight
