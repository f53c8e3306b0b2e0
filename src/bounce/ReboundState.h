// The state of the ball during an impact, in the bounce frame:
// [0] x (m), [1] xd (m/s), [2] y, depth of the lowest point (m, positive in the
// ground), [3] yd (m/s, positive into the ground), [4] tz (rad), [5] tzd
// (rad/s), [6] and [7] the time integrals of the soil force along x and y
// (m/s). Derivatives use the same layout.
#pragma once

#include <array>

namespace arcwell::bounce {

using ReboundState = std::array<double, 8>;

}  // namespace arcwell::bounce
