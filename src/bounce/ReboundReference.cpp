#include "bounce/ReboundReference.h"

#include <cstddef>

#include "bounce/ReboundEqns.h"
#include "bounce/ReboundStop.h"
#include "bounce/reboundSetup.h"
#include "numeric/rk4Step.h"

namespace arcwell::bounce {

ReboundLast ReboundReference(double vx, double vy, double wz, const tables::GroundRow& ground,
                             const numeric::RK4Sizes& sizes)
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
        while (!ReboundStop(s) && !atRest) {
            ReboundRates last{};
            s = numeric::rk4Step(s, ReboundEqns(s, p).d, sizes, [&](const ReboundState& x) {
                last = ReboundEqns(x, p);
                return last.d;
            });
            atRest = last.atRest;
            ++samples;
            if (static_cast<double>(samples - 1) * sizes.step > tmax) {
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
