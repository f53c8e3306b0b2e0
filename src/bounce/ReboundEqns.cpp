#include "bounce/ReboundEqns.h"

#include <cmath>

#include "bounce/ContactEqns.h"
#include "runtime/constants.h"
#include "runtime/evaluationCounts.h"
#include "runtime/nonFiniteMath.h"
#include "runtime/raise.h"

namespace arcwell::bounce {

namespace {

// Horizontal section of the ball at height d above its lowest point (m²).
double capArea(double d, double R) { return pi * d * (R + R - d); }

// Part of the ball's vertical central section below height d (m²): the
// circular segment R²·(φ - q·sin φ) with cos φ = q.
double segmentArea(double d, double R)
{
    const double q = 1.0 - d / R;
    const double rr = 1.0 - q * q;
    if (rr < 0.0) {
        runtime::raiseSqrtDomainError();
    }
    const double r = std::sqrt(rr);
    return R * R * (runtime::rt_atan2d_snf(r, q) - q * r);
}

}  // namespace

ReboundRates ReboundEqns(const ReboundState& s, const ReboundParameters& p)
{
    ARCWELL_COUNT_EVALUATION(soil);
    const double xd = s[1];
    const double h = s[2];
    const double yd = s[3];
    const double R = p.R;
    const double L = p.L;
    const double disc = pi * (R * R);
    const double halfDisc = 1.5707963267948966 * (R * R);

    // The layer carries stiffness and damping over the part of the ball inside
    // it, the base only damping over the part below the layer. e is how far the
    // lowest point is below the layer.
    double Fx = 0.0;
    double Fy = 0.0;
    bool deep = false;
    if (h < 0.0) {
        // in the air
    } else if (h >= 0.0 && h <= R && h <= L) {
        Fx = -p.A * p.C * xd * segmentArea(h, R);
        Fy = (-p.K * h - p.C * yd) * capArea(h, R);
    } else if (L < h && h <= R) {
        const double e = h - L;
        const double segE = segmentArea(e, R);
        const double capE = capArea(e, R);
        Fx = -p.A * p.C * xd * (segmentArea(h, R) - segE) - p.A * p.D * xd * segE;
        Fy = (-p.K * L - p.C * yd) * (capArea(h, R) - capE) - p.D * yd * capE;
    } else if (R < h && h <= L) {
        Fx = -p.A * p.C * xd * halfDisc;
        Fy = (-p.K * R - p.C * yd) * disc;
    } else if (h > R && h > L && h - R <= L) {
        const double e = h - L;
        const double segE = segmentArea(e, R);
        const double capE = capArea(e, R);
        Fx = -p.A * p.C * xd * (halfDisc - segE) - p.A * p.D * xd * segE;
        Fy = (-p.K * (L - (h - R)) - p.C * yd) * (disc - capE) - p.D * yd * capE;
    } else if (h - R > L) {
        // The ball has sunk through the layer: it is taken to have stopped.
        Fx = -p.A * p.D * xd * halfDisc;
        Fy = -p.D * yd * disc;
        deep = true;
    } else {
        runtime::raiseOwnError("ReboundEqns: Unexpected case.");
    }

    ReboundRates rates{ContactEqns(Fx, Fy, s, p.mu, R, p.I), deep};
    if (!deep) {
        rates.atRest = std::fabs(rates.d[3]) < 9.8 * 0.01 && std::fabs(yd) < 0.01 * p.vy;
    }
    return rates;
}

}  // namespace arcwell::bounce
