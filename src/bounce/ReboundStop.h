#pragma once

#include "bounce/ReboundState.h"

namespace arcwell::bounce {

// True once the ball is above the surface and moving away from it.
bool ReboundStop(const ReboundState& s);

}  // namespace arcwell::bounce
