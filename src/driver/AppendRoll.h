// Appends the roll to the path. The roll starts at time 0 and at the origin
// of its own frame, so its samples are shifted by the path's last sample, as
// a hop's are. The roll carries no aerodynamics: its coefficient and elevation
// columns are zeros, and its speed relative to the air is its speed.
#pragma once

#include <cstdint>

#include "driver/PathRecord.h"
#include "roll/RollRecord.h"

namespace arcwell::driver {

// `roll` in the global frame (rotated by roll::Roll2Global; of a path kept for
// its summary, only what it holds need be: the positions, and the whole first
// sample). nPts becomes path0.nPts + the rounded roll count, saturated to int32.
void AppendRoll(const roll::RollRecord& roll, PathRecord& path0);

// A whole-valued double as int32: held at the int32 limits beyond them, 0 for
// NaN. Sample counts of the roll are doubles; path indices are int32.
std::int32_t saturatingInt32(double value);

}  // namespace arcwell::driver
