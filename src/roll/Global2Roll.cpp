#include "roll/Global2Roll.h"

#include <cmath>

#include "runtime/raise.h"

namespace arcwell::roll {

namespace {

constexpr double minAngle = 0.0017453292519943296;  // rad, 0.1°
constexpr double maxAngle = 3.139847324337799;      // rad, 180° - 0.1°

}  // namespace

RollFrame Global2Roll(const Vec3& n, const Vec3& v, const Vec3& w)
{
    const double nMag = norm(n);
    const double vMag = norm(v);

    Vec3 u = {1.0, 0.0, 0.0};
    if (nMag == 0.0 || vMag == 0.0) {
        if (vMag > 0.0) {
            u = v;  // a zero normal fails below, on the empty y axis
        }
    } else {
        const double cosTheta = dot({-n[0], -n[1], -n[2]}, v) / (nMag * vMag);
        if (cosTheta < -1.0 || cosTheta > 1.0) {
            runtime::raiseAcosDomainError();
        }
        const double theta = std::acos(cosTheta);
        if (minAngle < theta && theta < maxAngle) {
            u = v;
        } else if (norm(w) > 0.0) {
            // Vertical drop: the spin axis decides which way the ball runs off.
            u = cross(w, n);
        }
    }

    const Vec3 un = cross(u, n);
    const Vec3 b = {-un[0], -un[1], -un[2]};
    const Vec3 c = cross(b, n);
    const double xMag = norm(c);
    const double yMag = norm(b);
    const double zMag = nMag;
    if (xMag <= 0.0 || yMag <= 0.0 || zMag <= 0.0) {
        runtime::raiseOwnError("Global2Roll: xMag<=0 || yMag<=0 || zMag<=0");
    }

    const Vec3 xHat = {c[0] / xMag, c[1] / xMag, c[2] / xMag};
    const Vec3 yHat = {b[0] / yMag, b[1] / yMag, b[2] / yMag};
    const Vec3 zHat = {n[0] / nMag, n[1] / nMag, n[2] / nMag};
    return {dot(xHat, v), dot(yHat, w), fromRows(xHat, yHat, zHat)};
}

}  // namespace arcwell::roll
