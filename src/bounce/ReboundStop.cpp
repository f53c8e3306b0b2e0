/*
 * Both comparisons are strict, so a state at depth 0 never stops.
 */
#include "bounce/ReboundStop.h"

namespace arcwell::bounce {

bool ReboundStop(const ReboundState& s) { return s[2] < 0.0 && s[3] < 0.0; }

}  // namespace arcwell::bounce
