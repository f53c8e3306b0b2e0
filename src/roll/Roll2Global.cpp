#include "roll/Roll2Global.h"

#include <algorithm>
#include <cstddef>

#include "runtime/rotateTriples.h"

namespace arcwell::roll {

void Roll2Global(const Mat3& R, RollRecord& roll) { Roll2Global(R, roll, RollRecord::maxSamples); }

void Roll2Global(const Mat3& R, RollRecord& roll, int whole)
{
    // The negated test also turns a NaN count away before it is truncated.
    if (!(roll.nPts >= 1.0)) {
        return;
    }
    // The rows hold at most maxSamples; a larger count cannot come from Roll.
    const int samples = static_cast<int>(std::min(roll.nPts, double{RollRecord::maxSamples}));
    runtime::rotateTriples(R, roll, static_cast<std::size_t>(samples),
                           static_cast<std::size_t>(std::max(whole, 0)));
}

}  // namespace arcwell::roll
