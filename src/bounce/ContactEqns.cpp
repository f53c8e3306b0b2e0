#include "bounce/ContactEqns.h"

#include <cmath>

#include "runtime/nonFiniteMath.h"

namespace arcwell::bounce {

using runtime::sign;

ReboundState ContactEqns(double Fx, double Fy, const ReboundState& s, double mu, double R, double I)
{
    const double xd = s[1];
    const double yd = s[3];
    const double tzd = s[5];

    // Soil pushes, it never pulls the ball down. Written as a test rather than
    // std::min so that -0 and NaN pass through unchanged.
    const double fy = Fy > 0.0 ? 0.0 : Fy;
    const double F = std::sqrt(Fx * Fx + fy * fy);

    // Friction acts along the contact tangent, perpendicular to the soil force.
    double ux = -1.0;
    double uy = 0.0;
    if (F > 0.0) {
        ux = fy / F;
        uy = -Fx / F;
    }

    const double slip = R * tzd + ux * xd + uy * yd;
    const double sigma = sign(slip);
    const double f = mu * F * sigma;
    return {xd, Fx - ux * f, yd, fy - uy * f, tzd, -mu * F * sigma * R / I, Fx, fy};
}

}  // namespace arcwell::bounce
