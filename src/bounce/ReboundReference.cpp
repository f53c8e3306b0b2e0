#include "bounce/ReboundReference.h"

#include <cstddef>

#include "bounce/ReboundEqns.h"
#include "bounce/ReboundStop.h"
#include "bounce/reboundSetup.h"

namespace arcwell::bounce {

ReboundLast ReboundReference(double vx, double vy, double wz, const tables::GroundRow& ground)
{
    if (detail::noContact(vx, vy)) {
        return {1.0, vx, -vy, wz};
    }
    const ReboundParameters p = detail::reboundParameters(vy, ground);
    const double tmax = detail::contactTimeLimit(vy, ground);
    ReboundState s{0.0, vx, 0.0, vy, 0.0, wz, 0.0, 0.0};
    std::size_t samples = 1;
    if (tmax >= 0.0) {
        // The steps of odeRK4, only smaller; the step count times the step
        // gives the time, so that a long contact does not gather rounding.
        bool atRest = false;
        ReboundState stage;
        while (!ReboundStop(s) && !atRest) {
            const ReboundState k1 = ReboundEqns(s, p).d;
            for (std::size_t i = 0; i < s.size(); ++i) {
                stage[i] = s[i] + reference::halfStep * k1[i];
            }
            const ReboundState k2 = ReboundEqns(stage, p).d;
            for (std::size_t i = 0; i < s.size(); ++i) {
                stage[i] = s[i] + reference::halfStep * k2[i];
            }
            const ReboundState k3 = ReboundEqns(stage, p).d;
            for (std::size_t i = 0; i < s.size(); ++i) {
                stage[i] = s[i] + reference::step * k3[i];
            }
            const ReboundRates last = ReboundEqns(stage, p);
            for (std::size_t i = 0; i < s.size(); ++i) {
                s[i] = s[i] + reference::sixthStep * (2.0 * k2[i] + k1[i] + 2.0 * k3[i] + last.d[i]);
            }
            atRest = last.atRest;
            ++samples;
            if (static_cast<double>(samples - 1) * reference::step > tmax) {
                break;
            }
        }
    }
    const double n = static_cast<double>(samples);
    if (ReboundEqns(s, p).atRest) {
        return {n, 0.0, 0.0, 0.0};
    }
    return {n, s[1], s[3], s[5]};
}

}  // namespace arcwell::bounce
