#include "bounce/Global2Rebound.h"

#include <cmath>

#include "runtime/frameReference.h"
#include "runtime/raise.h"
#include "runtime/scaledNorm.h"

namespace arcwell::bounce {

namespace {

// Everything after the normal is known to be of unit length.
ReboundFrame frameFromUnitNormal(const Vec3& nHat, const Vec3& v, const Vec3& w)
{
    const Vec3 g = {-nHat[0], -nHat[1], -nHat[2]};
    const double yMag = norm(g);
    const double vMag = norm(v);

    const Vec3 u = runtime::frameReference(nHat, yMag, v, vMag, w);
    const Vec3 zRaw = cross(u, g);
    const Vec3 xRaw = cross(g, zRaw);
    const double xMag = norm(xRaw);
    const double zMag = norm(zRaw);
    if (xMag <= 0.0 || yMag <= 0.0 || zMag <= 0.0) {
        runtime::raiseOwnError("Global2Rebound: xMag<=0 || yMag<=0 || zMag<=0");
    }

    const Vec3 xHat = {xRaw[0] / xMag, xRaw[1] / xMag, xRaw[2] / xMag};
    const Vec3 yHat = {g[0] / yMag, g[1] / yMag, g[2] / yMag};
    const Vec3 zHat = {zRaw[0] / zMag, zRaw[1] / zMag, zRaw[2] / zMag};
    return {dot(xHat, v), dot(yHat, v), dot(zHat, w), fromRows(xHat, yHat, zHat)};
}

}  // namespace

ReboundFrame Global2Rebound(const Vec3& n, const Vec3& v, const Vec3& w)
{
    const double nMag = runtime::scaledNorm(n);
    if (nMag == 0.0) {
        runtime::raiseOwnError("Global2Rebound: Bad ground normal");
    }
    return frameFromUnitNormal({n[0] / nMag, n[1] / nMag, n[2] / nMag}, v, w);
}

ReboundFrame Global2ReboundVertical(const Vec3& v, const Vec3& w)
{
    // (0, 0, 1) divided by its own norm of 1 is itself, bit for bit.
    return frameFromUnitNormal({0.0, 0.0, 1.0}, v, w);
}

}  // namespace arcwell::bounce
