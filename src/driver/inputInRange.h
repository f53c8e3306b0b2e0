#pragma once

#include "driver/ShotInputs.h"

namespace arcwell::driver {

// False when the ball speed exceeds 200 mph or the back spin 11000 rpm in
// magnitude, each tested on the value converted to SI and back: the round trip
// decides the inputs within a rounding of the limits (200 mph itself is
// outside). Also false when any input the simulation reads is not finite, the
// ball speed is -200 mph or less, the side spin exceeds 100,000 rpm or the
// altitude 100,000 ft in magnitude, or the station pressure exceeds 100 inHg:
// such a shot would otherwise abort the host deep in the flight, integrate
// without end, or come back as a completed shot full of inf and NaN. Inside
// these bounds every shot is simulated.
bool inputInRange(const ShotInputs& inputs);

// The bounds of inputInRange and a wind the simulation can integrate: a
// finite speed of at most 200 mph in magnitude from a finite direction (deg).
// Front ends that take a wind test the whole shot with this.
bool inputInRange(const ShotInputs& inputs, double windSpeedMph, double windFromDeg);

}  // namespace arcwell::driver
