#include "flight/Global2Trajectory.h"

#include <cmath>

#include "runtime/raise.h"

namespace arcwell::flight {
namespace {

// 0.1 degrees and 180 - 0.1 degrees, rad: closer to the up axis than this the
// heading of the velocity is too poorly defined to build the frame on.
constexpr double nearlyUp = 0.0017453292519943296;
constexpr double nearlyDown = 3.139847324337799;

Vec3 scaled(const Vec3& a, double divisor)
{
    return {a[0] / divisor, a[1] / divisor, a[2] / divisor};
}

Vec3 negated(const Vec3& a) { return {-a[0], -a[1], -a[2]}; }

// The vector whose cross product with the up axis gives the frame's y axis.
Vec3 reference(const Vec3& zAxis, double zMag, const Vec3& v, double vMag, const Vec3& w)
{
    constexpr Vec3 xUnit{1.0, 0.0, 0.0};
    if (vMag == 0.0) {
        return xUnit;
    }
    if (zMag == 0.0) {
        return v;  // the frame check below rejects it
    }
    // Angle between the velocity and the down direction.
    const double cosAngle = dot(negated(zAxis), v) / (zMag * vMag);
    if (cosAngle < -1.0 || cosAngle > 1.0) {
        runtime::raiseAcosDomainError();
    }
    const double angle = std::acos(cosAngle);
    if (nearlyUp < angle && angle < nearlyDown) {
        return v;
    }
    return norm(w) > 0.0 ? cross(w, zAxis) : xUnit;
}

}  // namespace

TrajectoryFrame Global2Trajectory(const Vec3& zAxis, const Vec3& v, const Vec3& w)
{
    const double zMag = norm(zAxis);
    const double vMag = norm(v);
    const Vec3 d = cross(reference(zAxis, zMag, v, vMag, w), zAxis);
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
