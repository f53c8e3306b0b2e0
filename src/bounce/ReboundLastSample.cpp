/*
 * Runs one impact through odeRK4 with an observer that ignores what it is given, then reduces the
 * end state to sample count, velocities and spin.
 */
#include "bounce/ReboundLastSample.h"

#include "bounce/ReboundEqns.h"
#include "bounce/odeRK4.h"
#include "bounce/reboundSetup.h"

namespace arcwell::bounce {

namespace {

struct Nothing {
    void sample(double, const ReboundState&) {}
    void derivative(const ReboundRates&) {}
};

}  // namespace

ReboundLast ReboundLastSample(double vx, double vy, double wz, const tables::GroundRow& ground)
{
    if (detail::noContact(vx, vy)) {
        return {1.0, vx, -vy, wz};
    }
    const ReboundParameters p = detail::reboundParameters(vy, ground);
    Nothing nothing;
    const RK4End end =
        odeRK4({0.0, vx, 0.0, vy, 0.0, wz, 0.0, 0.0}, detail::contactTimeLimit(vy, ground), p,
               nothing);
    const double n = static_cast<double>(end.samples);
    // Rest is judged afresh at the end state itself; if it holds, the remaining small velocities
    // become exactly 0.
    if (ReboundEqns(end.s, p).atRest) {
        return {n, 0.0, 0.0, 0.0};
    }
    return {n, end.s[1], end.s[3], end.s[5]};
}

}  // namespace arcwell::bounce
