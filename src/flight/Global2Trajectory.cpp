#include "flight/Global2Trajectory.h"

#include <cmath>

#include "runtime/frameReference.h"
#include "runtime/raise.h"

namespace arcwell::flight {
namespace {

Vec3 scaled(const Vec3& a, double divisor)
{
    return {a[0] / divisor, a[1] / divisor, a[2] / divisor};
}

Vec3 negated(const Vec3& a) { return {-a[0], -a[1], -a[2]}; }

}  // namespace

TrajectoryFrame Global2Trajectory(const Vec3& zAxis, const Vec3& v, const Vec3& w)
{
    const double zMag = norm(zAxis);
    const double vMag = norm(v);
    const Vec3 d = cross(runtime::frameReference(zAxis, zMag, v, vMag, w), zAxis);
    const double yMag = norm(d);
    const Vec3 yHat = scaled(negated(d), yMag);
    const Vec3 f = cross(negated(d), zAxis);
    const double xMag = norm(f);
    const Vec3 xHat = scaled(f, xMag);
    const Vec3 zHat = scaled(zAxis, zMag);
    if (xMag <= 0.0 || yMag <= 0.0 || zMag <= 0.0) {
        runtime::raiseOwnError("Global2Trajectory: xMag<=0 || yMag<=0 || zMag<=0");
    }
    const Mat3 T = fromRows(xHat, yHat, zHat);
    return {apply(T, v), apply(T, w), T};
}

}  // namespace arcwell::flight
