#include "bounce/Rebound2Global.h"

#include <cmath>

#include "runtime/nonFiniteMath.h"

namespace arcwell::bounce {

ReboundExit Rebound2Global(const Mat3& R, double xd, double yd, double tzd)
{
    // The zero components are multiplied in, not skipped, so that an infinite
    // or NaN entry of R spreads exactly as in the full product.
    const Vec3 v = apply(R, {xd, yd, 0.0});
    const Vec3 w = apply(R, {0.0, 0.0, tzd});
    const double horizontal = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    return {runtime::rt_atan2d_snf(v[2], horizontal), v, w, runtime::rt_atan2d_snf(v[1], v[0])};
}

}  // namespace arcwell::bounce
