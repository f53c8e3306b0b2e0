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
// The bound on one impact, in simulated time: 10 s in the ground. Over 450
// launches on each ground (20 to 180 mph, -10 to 80 deg, 0 to 11000 rpm) a
// ball leaves or comes to rest within 0.071 s on the shipped grounds (7,053
// steps; 0.19 s with their stiffness cut tenfold), within 1.1 s in soil sixty
// times softer than the bunker's and within 3.5 s in soil with no stiffness
// at all, where a bound of 100,000 steps (1 s) ended 1 to 13 of those 450
// sound shots; Rebound_test checks the shipped and test grounds. The contact
// time limit grows without bound as the ball's speed into the ground goes to
// zero, so it alone bounds nothing; a count of steps would end a plug that is
// merely slow.
inline constexpr double longestContact = 10.0;

}  // namespace rk4

// The last sample of an integration: its time, state and number (from 1).
struct RK4End {
    double t = 0.0;
    ReboundState s{};
    std::size_t samples = 1;
};

// From s0 until the ball is out of the ground (ReboundStop on the newest
// state), at rest in it (the at-rest flag of a step's last stage), or tmax has
// passed; no step at all when tmax is negative or NaN. Passing
// rk4::longestContact first is a failure, reported (raiseTimeLimit).
// visit.sample(t, s) sees every sample from the first. visit.derivative(d)
// sees the soil model at the newest sample whenever a step is taken from it:
// that evaluation is the step's first stage, so every sample but the last
// gets its derivative without another evaluation.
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
        if (t > rk4::longestContact) {
            runtime::raiseTimeLimit("bounce integration", rk4::longestContact,
                                    {"odeRK4", __LINE__});
        }
    }
}

}  // namespace arcwell::bounce
