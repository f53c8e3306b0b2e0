#pragma once

#include "driver/ShotInputs.h"

namespace arcwell::driver {

// False when the ball speed exceeds 200 mph or the back spin 11000 rpm in
// magnitude, each tested on the value converted to SI and back: the round trip
// decides the inputs within a rounding of the limits. Also false when any input the simulation reads is
// not finite: such a shot would otherwise abort the host deep in the flight or
// come back as a completed shot full of NaN.
bool inputInRange(const ShotInputs& inputs);

}  // namespace arcwell::driver
