#include "flight/SettledLanding.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/constants.h"

namespace arcwell::flight {

// Why no later sample can matter once the test holds is argued in
// docs/performance.md, "Why the early stop changes nothing": every bound
// computed below is a term of that argument.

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

bool SettledLanding::operator()(const numeric::OdeSolution<12>& out)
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
    const double remaining = numeric::dp45Settings::tFinal - out.t[n - 1];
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
