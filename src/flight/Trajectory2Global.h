// Turns a finished flight back into global coordinates.
#pragma once

#include "flight/FlightRecord.h"
#include "runtime/vector3.h"

namespace arcwell::flight {

// Replaces each of the six vector triples of samples 1 .. nPts (positions,
// velocities, accelerations, angles, spins, angular accelerations) by R times
// the triple. R is the transpose of the rotation the flight was started with;
// every other field stays as it is.
void Trajectory2Global(const Mat3& R, FlightRecord& flt);

}  // namespace arcwell::flight
