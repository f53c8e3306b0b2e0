// One step of the classical fourth-order Runge-Kutta scheme, generic over the
// derivative, for the fixed-step integrations of an impact.
//
// The step's sizes come from the caller as the constants it was specified
// with (h, h/2 and h/6 each correctly rounded), not derived here: the results
// are compared with other implementations to the last bit, and h / 6 computed
// at run time rounds differently. The sums keep their fixed order for the
// same reason.
#pragma once

#include <array>
#include <cstddef>

namespace arcwell::numeric {

struct RK4Sizes {
    double step;       // h
    double halfStep;   // h / 2
    double sixthStep;  // h / 6
};

// The state after one step from s, whose derivative k1 the caller has already
// evaluated (it is the step's first stage, which some callers keep). F(state)
// returns the derivative at a state; it is called for stages 2, 3 and 4 in
// that order, so a caller that needs more of the last stage than its
// derivative keeps it from its own last call.
template <std::size_t N, class Derivative>
std::array<double, N> rk4Step(const std::array<double, N>& s, const std::array<double, N>& k1,
                              const RK4Sizes& h, Derivative&& F)
{
    std::array<double, N> stage;
    for (std::size_t i = 0; i < N; ++i) {
        stage[i] = s[i] + h.halfStep * k1[i];
    }
    const std::array<double, N> k2 = F(stage);
    for (std::size_t i = 0; i < N; ++i) {
        stage[i] = s[i] + h.halfStep * k2[i];
    }
    const std::array<double, N> k3 = F(stage);
    for (std::size_t i = 0; i < N; ++i) {
        stage[i] = s[i] + h.step * k3[i];
    }
    const std::array<double, N> k4 = F(stage);
    std::array<double, N> next;
    for (std::size_t i = 0; i < N; ++i) {
        next[i] = s[i] + h.sixthStep * (2.0 * k2[i] + k1[i] + 2.0 * k3[i] + k4[i]);
    }
    return next;
}

}  // namespace arcwell::numeric
