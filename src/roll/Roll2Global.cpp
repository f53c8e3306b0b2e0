#include "roll/Roll2Global.h"

#include <algorithm>
#include <cstddef>

#include "runtime/rotateTriples.h"

namespace arcwell::roll {

void Roll2Global(const Mat3& R, RollRecord& roll)
{
    // The negated test also turns a NaN count away before it is truncated.
    if (!(roll.nPts >= 1.0)) {
        return;
    }
    // The rows hold at most maxSamples; a larger count cannot come from Roll.
    const int samples = static_cast<int>(std::min(roll.nPts, double{RollRecord::maxSamples}));
    runtime::rotateTriples(R, roll, static_cast<std::size_t>(samples));
}

}  // namespace arcwell::roll
