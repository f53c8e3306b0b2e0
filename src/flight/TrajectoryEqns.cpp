#include "flight/TrajectoryEqns.h"

#include "runtime/constants.h"
#include "runtime/evaluationCounts.h"
#include "runtime/vector3.h"

namespace arcwell::flight {

FlightState TrajectoryEqns(const FlightState& y, const FlightParameters& p,
                           AeroTableLookup& tableX)
{
    ARCWELL_COUNT_EVALUATION(flight);
    const double xd = y[1];
    const double yd = y[3];
    const double zd = y[5];
    const double txd = y[7];
    const double tyd = y[9];
    const double tzd = y[11];

    const Vec3 w = p.wind.at(y[4]);
    const Vec3 vrel{xd - w[0], yd - w[1], zd - w[2]};
    double V = norm(vrel);
    Vec3 e{1.0, 0.0, 0.0};  // any direction will do: the forces vanish with V
    if (V > 0.0) {
        e = {vrel[0] / V, vrel[1] / V, vrel[2] / V};
    } else {
        V = 0.0;  // also for NaN
    }

    const Vec3 spin{txd, tyd, tzd};
    double W = norm(spin);
    Vec3 s{0.0, -1.0, 0.0};  // pure back spin for a ball moving along +x
    if (W > 0.0) {
        s = {spin[0] / W, spin[1] / W, spin[2] / W};
    } else {
        W = 0.0;
    }

    const AeroCoefficients c =
        GetClCdCm(p.aeroModel, tableX, p.clConst, p.cdConst, p.cmConst, p.rho, p.mu, p.r, V, W);

    const double area = pi * p.rho * (p.r * p.r);
    const double kf = area / (p.m + p.m) * (V * V);
    const double km = V * V * (area * (p.r + p.r) / (p.I + p.I));
    // Not normalised: its length is the sine of the angle between spin axis
    // and relative velocity, so spin along the velocity gives no lift.
    const Vec3 l = cross(s, e);

    return {xd,
            (-c.cd * e[0] + c.cl * l[0]) * kf,
            yd,
            (-c.cd * e[1] + c.cl * l[1]) * kf,
            zd,
            (-c.cd * e[2] + c.cl * l[2]) * kf - p.g,
            txd,
            -c.cm * km * s[0],
            tyd,
            -c.cm * km * s[1],
            tzd,
            -c.cm * km * s[2]};
}

}  // namespace arcwell::flight
