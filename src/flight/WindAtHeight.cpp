#include "flight/WindAtHeight.h"

#include <cmath>

namespace arcwell::flight {
namespace {

constexpr double z0 = 0.012701170446232625;   // roughness length, m
constexpr double hCap = 152.40185320653498;   // 500 ft, m
constexpr double logCap = 9.392581931969966;  // ln(hCap / z0)
constexpr double kappa = 0.4;                 // von Karman constant

double frictionVelocity(double hRef, double vRef)
{
    if (hRef <= z0) {
        return 0.0;
    }
    if (hRef > hCap) {
        return kappa * vRef / logCap;
    }
    return kappa * vRef / std::log(hRef / z0);
}

}  // namespace

double WindAtHeight(double hRef, double vRef, double h)
{
    const double uStar = frictionVelocity(hRef, vRef);
    if (h <= z0) {
        return 0.0;
    }
    if (h > hCap) {
        return uStar / kappa * logCap;
    }
    return std::log(h / z0) * (uStar / kappa);
}

WindProfile::WindProfile(double hRef, const Vec3& vRef)
    : frictionOverKappa_{frictionVelocity(hRef, vRef[0]) / kappa,
                         frictionVelocity(hRef, vRef[1]) / kappa,
                         frictionVelocity(hRef, vRef[2]) / kappa},
      still_(frictionOverKappa_[0] == 0.0 && frictionOverKappa_[1] == 0.0 &&
             frictionOverKappa_[2] == 0.0)
{
}

Vec3 WindProfile::at(double h) const
{
    const Vec3& u = frictionOverKappa_;
    if (h <= z0) {
        return {0.0, 0.0, 0.0};
    }
    if (h > hCap) {
        return {u[0] * logCap, u[1] * logCap, u[2] * logCap};
    }
    if (still_) {
        // No logarithm needed: here ln(h / z0) is finite and not negative, or
        // NaN with h, and times a zero it gives that zero with its sign; so
        // does h, positive here, which passes a NaN on as the logarithm would.
        return {h * u[0], h * u[1], h * u[2]};
    }
    const double logHeight = std::log(h / z0);
    return {logHeight * u[0], logHeight * u[1], logHeight * u[2]};
}

}  // namespace arcwell::flight
