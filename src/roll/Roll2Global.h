#pragma once

#include "roll/RollRecord.h"
#include "runtime/vector3.h"

namespace arcwell::roll {

// Turns the position, velocity, acceleration and the three angular triples of
// every sample from the roll frame into global axes, in place. R is the
// transpose of the rotation Global2Roll returned. Positions stay relative to
// the point where the roll started.
void Roll2Global(const Mat3& R, RollRecord& roll);
// Every triple of the first `whole` samples, the positions alone of the others:
// all a caller that reads the rest of only the roll's start needs turned.
void Roll2Global(const Mat3& R, RollRecord& roll, int whole);

}  // namespace arcwell::roll
