// The fixed-step classical Runge-Kutta integration of one impact, shared by
// the full bounce record (Rebound) and the shot's lean path that needs only
// the state in which the ball leaves the ground (ReboundLastSample), so that
// both take the very same steps.
#pragma once

#include <cstddef>

#include "bounce/ReboundEqns.h"
#include "bounce/ReboundStop.h"
#include "numeric/rk4Step.h"
#include "runtime/raise.h"

namespace arcwell::bounce {

namespace rk4 {

// s; fixed, a contact lasts a few ms
inline constexpr numeric::RK4Sizes sizes = {1e-05, 5e-06, 1.6666666666666669e-06};
inline constexpr double step = sizes.step;
// The bound on the steps of one impact: 1 s of contact, a hundred times a
// long real one. The contact time limit grows without bound as the ball's
// speed into the ground goes to zero, so it alone bounds nothing.
inline constexpr std::size_t maxSteps = 100000;

}  // namespace rk4

// The last sample of an integration: its time, state and number (from 1).
struct RK4End {
    double t = 0.0;
    ReboundState s{};
    std::size_t samples = 1;
};

// From s0 until the ball is out of the ground (ReboundStop on the newest
// state), at rest in it (the at-rest flag of a step's last stage), or tmax has
// passed; no step at all when tmax is negative or NaN. Reaching rk4::maxSteps
// steps first is a failure, reported (raiseStepLimit). visit.sample(t, s) sees
// every sample from the first. visit.derivative(d) sees the soil model at the
// newest sample whenever a step is taken from it: that evaluation is the
// step's first stage, so every sample but the last gets its derivative
// without another evaluation.
template <class Visitor>
RK4End odeRK4(const ReboundState& s0, double tmax, const ReboundParameters& p, Visitor& visit)
{
    RK4End end;
    double& t = end.t;
    ReboundState& s = end.s;
    s = s0;
    visit.sample(t, s);
    if (!(tmax >= 0.0)) {
        return end;
    }
    bool atRest = false;
    for (;;) {
        if (ReboundStop(s) || atRest) {
            return end;
        }
        const ReboundRates first = ReboundEqns(s, p);
        visit.derivative(first);
        ReboundRates last{};
        s = numeric::rk4Step(s, first.d, rk4::sizes, [&](const ReboundState& x) {
            last = ReboundEqns(x, p);
            return last.d;
        });
        atRest = last.atRest;
        t += rk4::step;  // summed step by step, not counted, so every sample time is reproducible
        ++end.samples;
        visit.sample(t, s);
        if (t > tmax) {
            return end;
        }
        if (end.samples > rk4::maxSteps) {
            runtime::raiseStepLimit("bounce integration", rk4::maxSteps, {"odeRK4", 0});
        }
    }
}

}  // namespace arcwell::bounce
