#include "flight/SettledLanding.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/constants.h"

namespace arcwell::flight {

// Why no later sample can matter once the test holds.
//
// ClipTrajectory searches backwards for the last pair of samples with
// z(i) >= 0 and z(i+1) <= 0. Stopping at sample n leaves the record identical
// (the steps before n do not depend on the steps after it, and the samples
// after the crossing are deleted anyway) provided that a crossing pair lies in
// samples 1 .. n and that z < 0 at sample n and at every sample after it, so
// that no later pair can be a crossing: z(n) < 0 strictly, because a sample at
// exactly 0 followed by a negative one would itself start the last descent.
//
// The wind profile is zero at and below its roughness length (1.27 cm), so
// whatever the wind above, a ball below the ground moves in still air: as
// long as z < 0, V = |v| and the acceleration is
//     a = k V^2 (Cl l - Cd e) - g z^,  k = pi rho r^2 / (2 m),
// with e = v / V and the lift direction l = s x e perpendicular to e, |l| <= 1.
// The argument shows that the falling ball keeps falling (zd < 0) until 15 s,
// which keeps z below z(n) < 0, and so in still air, all the way.
//
// 1. Spin never grows: W' = -Cm Km with Cm >= 0 (0.0033 SR + 0.0157 SR^2, or
//    the constant 0.004) and Km >= 0. So W <= W(n) from now on.
// 2. Speed is bounded: lift does no work, so d(V^2/2)/dt = -Cd k V^3 - g zd
//    <= V (g - Cd_min k V^2), and V' <= g - Cd_min k V^2. With
//    V_T^2 = g / (k Cd_min), V stays below V_b = V(n) when V(n) >= V_T, and
//    below V_b = V_T tanh(atanh(V(n) / V_T) + g T / V_T), the solution of
//    V' = g - Cd_min k V^2, over the T seconds left before 15 s otherwise.
// 3. Lift is bounded: B >= k v^2 |Cl| for every speed v <= V_b and spin rate
//    at most W(n) (below).
// 4. The ball keeps falling: with u = -zd > 0, the vertical part of drag is
//    Cd k V u and that of lift at most B, so
//        u' >= g - B - c u,  c = Cd_max k V_b,
//    and u stays above the solution of u' = g - B - c u from u(n):
//    u(n) e^(-c t) + (g - B) (1 - e^(-c t)) / c. When B < g this never
//    reaches 0; otherwise it stays positive for the T seconds left as long as
//    c u(n) > (B - g) (e^(c T) - 1).
// 5. No report later: V >= u > 0 at every point, and with Cd_min > 0 the
//    table never gives all-zero or zero-drag coefficients.
//
// B: constant coefficients give k V_b^2 |Cl| with Cl = 0.15 (or 0). For a
// table, the clamped normalised spin ratio at speed v is at most
// U(v) = clamp(a / v), a = r W(n) / scaleMin, and |Cl| at ratios up to u is
// at most C(u) = max(liftUpTo[c-1], the chord of liftAt over the column pair
// c-1, c holding u) (AeroBounds). B is the supremum of k v^2 C(U(v)) over
// v <= V_b. Where U is clamped, C is constant and the supremum sits at the
// fastest speed; in between, with u = a / v it is k a^2 C(u) / u^2, which on
// each column pair is the larger of a term falling with u and k a^2 (c0 + m u)
// / u^2 for the chord c0 + m u, which peaks at u = -2 c0 / m when c0 < 0.
// So the supremum is taken at the smallest u of each column pair or at that
// peak, and these few points are evaluated.
//
// These are bounds on the equations of motion; the samples come from the
// integrator, which follows them to its tolerance. The test takes lift 25 %
// stronger than B (B / 0.8): a difference of x g between the integrated and
// the exact acceleration raises V_T^2 by the factor 1 + x and adds x g to the
// upward acceleration, so for B < 0.8 g the argument holds for any x below
// 0.11 (0.8 (1 + x) + x < 1), about 1.1 m/s^2, many times what the steps
// below the ground (at their largest size, their error estimates far below
// the tolerance) leave. It never stops on a non-finite state, without
// density, gravity or drag, or with a table without bounds: those flights are
// integrated to 15 s as before.

namespace {

// The lift is taken as B / liftShare, 25 % stronger than its bound.
constexpr double liftShare = 0.8;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

SettledLanding::SettledLanding(const FlightParameters& p, AeroTableLookup& table)
    : p_(&p), lookup_(&table)
{
}

void SettledLanding::prepare()
{
    prepared_ = true;
    const FlightParameters& p = *p_;
    const bool constant = p.aeroModel == AeroModel::constant;
    if (!constant) {
        table_ = &lookup_->bounds();
    }
    k_ = pi * p.rho * (p.r * p.r) / (p.m + p.m);
    const double cdMin = constant ? p.cdConst : table_->cdMin;
    cdMax_ = constant ? p.cdConst : table_->cdMax;
    vTerm_ = std::sqrt(p.g / (k_ * cdMin));
    const bool coefficientsBounded =
        constant ? std::isfinite(p.clConst) && p.cmConst >= 0.0 : table_->usable;
    possible_ = k_ > 0.0 && std::isfinite(k_) && p.g > 0.0 && std::isfinite(p.g) &&
                cdMin > 0.0 && std::isfinite(cdMax_) && vTerm_ > 0.0 &&
                std::isfinite(vTerm_) && coefficientsBounded;
}

double SettledLanding::speedBound(double V, double remaining)
{
    if (!prepared_) {
        prepare();
    }
    if (!possible_ || !std::isfinite(V) || !(remaining >= 0.0)) {
        return notANumber;
    }
    if (V >= vTerm_) {
        return V;
    }
    return vTerm_ * std::tanh(std::atanh(V / vTerm_) + p_->g * remaining / vTerm_);
}

double SettledLanding::liftCoefficientBound(double u) const
{
    const AeroBounds& t = *table_;
    const std::size_t last = t.x.size() - 1;
    std::size_t c = 1;
    while (c < last && t.x[c] < u) {
        ++c;
    }
    const double lo = t.liftAt[c - 1];
    const double hi = t.liftAt[c];
    const double f = std::fmin(1.0, std::fmax(0.0, (u - t.x[c - 1]) / (t.x[c] - t.x[c - 1])));
    return std::fmax(t.liftUpTo[c - 1], lo + (hi - lo) * f);
}

double SettledLanding::tableLiftBound(double vb, double W) const
{
    const AeroBounds& t = *table_;
    const double sMin = t.srpStarMin;
    const double sMax = t.srpStarMax;
    const auto clamp = [sMin, sMax](double u) { return std::fmin(sMax, std::fmax(sMin, u)); };
    const double a = p_->r * W / t.scaleMin;
    if (!(a > 0.0)) {  // no spin: the ratio is 0, clamped
        return k_ * vb * vb * liftCoefficientBound(clamp(0.0));
    }

    // Slow enough for the ratio to sit at the upper clamp.
    const double vHigh = sMax > 0.0 ? std::fmin(vb, a / sMax) : vb;
    double bound = k_ * vHigh * vHigh * liftCoefficientBound(sMax);
    // Fast enough for it to sit at the lower clamp.
    if (sMin > 0.0 && a / sMin < vb) {
        bound = std::fmax(bound, k_ * vb * vb * liftCoefficientBound(sMin));
    }
    // In between, u = a / v from the slowest ratio reached up to the upper clamp.
    const double uLow = std::fmax(sMin, a / vb);
    const double ka2 = k_ * a * a;
    for (std::size_t c = 1; c < t.x.size(); ++c) {
        const double u1 = std::fmax(t.x[c - 1], uLow);
        const double u2 = std::fmin(t.x[c], sMax);
        if (!(u1 <= u2) || !(u1 > 0.0)) {
            continue;
        }
        const double m = (t.liftAt[c] - t.liftAt[c - 1]) / (t.x[c] - t.x[c - 1]);
        const double c0 = t.liftAt[c - 1] - m * t.x[c - 1];
        const auto at = [&](double u) {
            return ka2 / (u * u) * std::fmax(t.liftUpTo[c - 1], c0 + m * u);
        };
        bound = std::fmax(bound, at(u1));
        if (m > 0.0 && c0 < 0.0) {
            const double peak = -2.0 * c0 / m;
            if (peak > u1 && peak < u2) {
                bound = std::fmax(bound, at(peak));
            }
        }
    }
    return bound;
}

double SettledLanding::liftBound(double vb, double W)
{
    if (!prepared_) {
        prepare();
    }
    if (!possible_ || !std::isfinite(vb) || !std::isfinite(W)) {
        return notANumber;
    }
    if (p_->aeroModel == AeroModel::constant) {
        return k_ * vb * vb * std::fabs(p_->clConst);
    }
    return tableLiftBound(vb, W);
}

bool SettledLanding::operator()(const OdeSolution<12>& out)
{
    const std::size_t n = out.size();
    if (n < 2) {
        return false;
    }
    const FlightState& y = out.y[n - 1];
    const double z = y[4];
    if (out.y[n - 2][4] >= 0.0 && z <= 0.0) {
        crossed_ = true;
    }
    if (!crossed_ || !(z < 0.0) || !(y[5] < 0.0)) {
        return false;
    }
    const double V = std::sqrt(y[1] * y[1] + y[3] * y[3] + y[5] * y[5]);
    const double W = std::sqrt(y[7] * y[7] + y[9] * y[9] + y[11] * y[11]);
    const double remaining = dp45Settings::tFinal - out.t[n - 1];
    const double vb = speedBound(V, remaining);
    const double lift = liftBound(vb, W) / liftShare;
    const double g = p_->g;
    if (lift < g) {
        settled_ = true;
    } else {
        const double c = cdMax_ * k_ * vb;
        settled_ = c * -y[5] > (lift - g) * std::expm1(c * remaining);  // false for NaN
    }
    return settled_;
}

}  // namespace arcwell::flight
