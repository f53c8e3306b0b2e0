#include "roll/Global2Roll.h"

#include <cmath>

#include "runtime/frameReference.h"
#include "runtime/raise.h"

namespace arcwell::roll {

RollFrame Global2Roll(const Vec3& n, const Vec3& v, const Vec3& w)
{
    const double nMag = norm(n);
    const double vMag = norm(v);

    const Vec3 u = runtime::frameReference(n, nMag, v, vMag, w);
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
