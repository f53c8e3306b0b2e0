#include "flight/AeroBounds.h"

#include <cmath>
#include <cstddef>

namespace arcwell::flight {

AeroBounds aeroBounds(const tables::AeroTable& t, const GridAxes& axes)
{
    AeroBounds b;
    const int rows = t.cl.rows;
    const int cols = t.cl.cols;
    if (cols < 2 || axes.x.size() != static_cast<std::size_t>(cols)) {
        return b;
    }

    b.cdMin = t.cd(0, 0);
    b.cdMax = t.cd(0, 0);
    b.x = axes.x;
    b.liftAt.assign(static_cast<std::size_t>(cols), 0.0);
    b.liftUpTo.assign(static_cast<std::size_t>(cols), 0.0);
    double liftSoFar = 0.0;
    for (int j = 0; j < cols; ++j) {
        double lift = 0.0;
        for (int i = 0; i < rows; ++i) {
            const double cl = t.cl(i, j);
            const double cd = t.cd(i, j);
            if (!std::isfinite(cl) || !std::isfinite(cd)) {
                return b;
            }
            lift = std::fmax(lift, std::fabs(cl));
            b.cdMin = std::fmin(b.cdMin, cd);
            b.cdMax = std::fmax(b.cdMax, cd);
        }
        liftSoFar = std::fmax(liftSoFar, lift);
        b.liftAt[static_cast<std::size_t>(j)] = lift;
        b.liftUpTo[static_cast<std::size_t>(j)] = liftSoFar;
    }
    if (!(b.cdMin > 0.0)) {
        return b;
    }

    // Every clamped query inside the grid: a query outside would give NaN
    // coefficients, which these bounds do not describe.
    const double xLow = axes.x.front();
    const double xHigh = axes.x.back();
    const double yLow = axes.y.front();
    const double yHigh = axes.y.back();
    const bool clampsInside = t.srpStarMin >= xLow && t.srpStarMin <= xHigh &&
                              t.srpStarMax >= xLow && t.srpStarMax <= xHigh &&
                              t.reMin >= yLow && t.reMin <= yHigh && t.reMax >= yLow &&
                              t.reMax <= yHigh;
    if (!clampsInside || !(t.srpStarMin <= t.srpStarMax) || !(t.reMin > 0.0)) {
        return b;
    }
    b.srpStarMin = t.srpStarMin;
    b.srpStarMax = t.srpStarMax;

    // srpA / Re is monotonic in Re > 0, so the normalisation is least at one
    // end of the clamped range (whichever way round the clamps are).
    b.scaleMin = std::fmin(t.srpA / t.reMin + t.srpB, t.srpA / t.reMax + t.srpB);
    if (!(b.scaleMin > 0.0) || !std::isfinite(b.scaleMin)) {
        return b;
    }
    b.usable = true;
    return b;
}

}  // namespace arcwell::flight
