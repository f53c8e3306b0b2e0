// The ball's roll to rest after its last bounce, in closed form, along the x
// axis of the roll frame with spin about its y axis.
#pragma once

#include "roll/RollRecord.h"

namespace arcwell::roll {

// V: velocity along x (m/s); W: spin about y (rad/s, rolling forward is V/R);
// mu: friction coefficient of the ground; stimp: green speed of the ground;
// g: gravitational acceleration (m/s², only its size is used). Fills the
// whole record, or, with `whole` below maxSamples, every row of the first
// `whole` samples and the times and positions of all: what a caller that reads
// the rest of only the roll's start needs. The other rows are then left as
// they were.
void Roll(double V, double W, double mu, double stimp, double g, RollRecord& roll,
          int whole = RollRecord::maxSamples);

}  // namespace arcwell::roll
