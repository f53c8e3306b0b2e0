// The vector every phase frame takes its heading from, the frame's normal
// being its third axis: the velocity, unless it lies within 0.1° of the normal
// or of its opposite, where its heading is too poorly defined; then the spin
// crossed with the normal (the spin decides which way the ball kicks or runs
// off), or the x axis without spin. Without velocity any heading serves (the x
// axis); with a zero normal the velocity is returned and the caller's frame
// check rejects the frame.
#pragma once

#include <cmath>

#include "runtime/constants.h"
#include "runtime/raise.h"
#include "runtime/vector3.h"

namespace arcwell::runtime {

// nMag and vMag are the callers' norm(n) and norm(v).
inline Vec3 frameReference(const Vec3& n, double nMag, const Vec3& v, double vMag, const Vec3& w)
{
    constexpr Vec3 xUnit{1.0, 0.0, 0.0};
    if (vMag == 0.0) {
        return xUnit;
    }
    if (nMag == 0.0) {
        return v;
    }
    // Angle between the velocity and the direction into the plane.
    const double cosAngle = dot({-n[0], -n[1], -n[2]}, v) / (nMag * vMag);
    if (cosAngle < -1.0 || cosAngle > 1.0) {
        raiseAcosDomainError();
    }
    const double angle = std::acos(cosAngle);
    if (minFrameAngle < angle && angle < maxFrameAngle) {
        return v;
    }
    return norm(w) > 0.0 ? cross(w, n) : xUnit;
}

}  // namespace arcwell::runtime
