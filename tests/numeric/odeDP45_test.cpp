#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "numeric/odeDP45.h"

namespace {

using arcwell::numeric::OdeSolution;
using arcwell::numeric::OdeState;
using arcwell::numeric::odeDP45;
namespace dp45 = arcwell::numeric::dp45;

constexpr double rtol = arcwell::numeric::dp45Settings::rtol;
constexpr double threshold = arcwell::numeric::dp45Settings::threshold;

// The published nodes and fourth-order weights, which the integrator itself
// does not need.
constexpr std::array<double, 7> c = {0.0, 1.0 / 5.0, 3.0 / 10.0, 4.0 / 5.0, 8.0 / 9.0, 1.0, 1.0};
constexpr std::array<double, 7> bHat = {5179.0 / 57600.0, 0.0,           7571.0 / 16695.0,
                                        393.0 / 640.0,    -92097.0 / 339200.0, 187.0 / 2100.0,
                                        1.0 / 40.0};
constexpr std::array<double, 7> b = {dp45::b1, dp45::b2, dp45::b3, dp45::b4,
                                     dp45::b5, dp45::b6, 0.0};

TEST(Tableau, RowsSumToTheirNodes)
{
    using namespace dp45;
    const std::array<double, 6> rowSums = {a21,
                                           a31 + a32,
                                           a41 + a42 + a43,
                                           a51 + a52 + a53 + a54,
                                           a61 + a62 + a63 + a64 + a65,
                                           b1 + b2 + b3 + b4 + b5 + b6};
    for (std::size_t j = 0; j < rowSums.size(); ++j) {
        // Coefficients of size up to 11 cancel to the node.
        EXPECT_NEAR(rowSums[j], c[j + 1], 1e-14) << "stage " << j + 2;
    }
}

TEST(Tableau, WeightsIntegratePolynomialsToTheirOrder)
{
    // sum b_i c_i^(q-1) = 1/q: q <= 5 for the fifth-order weights, q <= 4 for
    // the fourth-order ones recovered from the error weights. A mistyped
    // weight breaks one of these.
    for (int q = 1; q <= 5; ++q) {
        double fifth = 0.0;
        double fourth = 0.0;
        for (std::size_t i = 0; i < 7; ++i) {
            const double node = std::pow(c[i], q - 1);
            fifth += b[i] * node;
            fourth += (b[i] - dp45::E[i]) * node;
        }
        // Seven rounded products of size below 1.
        EXPECT_NEAR(fifth, 1.0 / q, 1e-15) << "fifth order, q = " << q;
        if (q <= 4) {
            EXPECT_NEAR(fourth, 1.0 / q, 1e-15) << "fourth order, q = " << q;
        }
    }
}

TEST(Tableau, ErrorWeightsAreFifthMinusFourthOrder)
{
    for (std::size_t i = 0; i < 7; ++i) {
        // Each side is one or two rounded fractions below 1.
        EXPECT_NEAR(dp45::E[i], b[i] - bHat[i], 2e-17) << "stage " << i + 1;
    }
}

// A problem with a known flow: exact(y, h) is the solution a time h after y.
struct Problem {
    const char* name;
    std::function<OdeState<2>(const OdeState<2>&)> f;
    std::function<OdeState<2>(const OdeState<2>&, double)> exact;
};

void PrintTo(const Problem& row, std::ostream* os) { *os << row.name; }

class KnownSolution : public ::testing::TestWithParam<Problem> {};

TEST_P(KnownSolution, StaysWithinTheErrorAllowance)
{
    const Problem& p = GetParam();
    const OdeState<2> y0 = {1.0, 0.5};
    const OdeSolution<2> sol = odeDP45(p.f, y0, 0.1);

    ASSERT_GT(sol.size(), 150u);
    EXPECT_EQ(sol.t.front(), 0.0);
    EXPECT_EQ(sol.y.front(), y0);
    EXPECT_EQ(sol.t.back(), 15.0);  // the last step is stretched onto the end
    for (std::size_t k = 0; k + 1 < sol.size(); ++k) {
        const double h = sol.t[k + 1] - sol.t[k];
        ASSERT_GT(h, 0.0) << "sample " << k + 1;
        // h is read back from rounded times.
        ASSERT_LE(h, 0.1 * (1.0 + 1e-12)) << "sample " << k + 1;
        // What the error control promises for one step: a local error of at
        // most rtol times the larger of |y|, |ynew| and the threshold (the
        // estimate bounds the fourth-order solution, the fifth-order one that
        // is carried is better still).
        const OdeState<2> local = p.exact(sol.y[k], h);
        for (std::size_t i = 0; i < 2; ++i) {
            const double weight =
                std::fmax(std::fmax(std::fabs(sol.y[k][i]), std::fabs(sol.y[k + 1][i])), threshold);
            EXPECT_LE(std::fabs(sol.y[k + 1][i] - local[i]), rtol * weight)
                << "sample " << k + 1 << " component " << i;
        }
    }
    // Neither problem lets errors grow, so the global error stays within one
    // step's allowance.
    const OdeState<2> end = p.exact(y0, 15.0);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(sol.y.back()[i], end[i], rtol * std::fmax(std::fabs(end[i]), threshold));
    }
}

INSTANTIATE_TEST_SUITE_P(
    odeDP45, KnownSolution,
    ::testing::Values(
        Problem{"decay",
                [](const OdeState<2>& y) { return OdeState<2>{-y[0], -3.0 * y[1]}; },
                [](const OdeState<2>& y, double h) {
                    return OdeState<2>{y[0] * std::exp(-h), y[1] * std::exp(-3.0 * h)};
                }},
        Problem{"harmonicOscillator",
                [](const OdeState<2>& y) { return OdeState<2>{y[1], -y[0]}; },
                [](const OdeState<2>& y, double h) {
                    return OdeState<2>{y[0] * std::cos(h) + y[1] * std::sin(h),
                                       -y[0] * std::sin(h) + y[1] * std::cos(h)};
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(odeDP45, AStillStateTakesMaximumSteps)
{
    const OdeState<12> y0 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto still = [](const OdeState<12>&) { return OdeState<12>{}; };
    for (const auto& [hmax, samples] : {std::pair{0.1, 151u}, std::pair{0.02, 751u}}) {
        const OdeSolution<12> sol = odeDP45(still, y0, hmax);
        ASSERT_EQ(sol.size(), samples) << "hmax " << hmax;
        for (std::size_t k = 0; k < sol.size(); ++k) {
            // t is a running sum of steps: rounding grows with k.
            EXPECT_NEAR(sol.t[k], hmax * static_cast<double>(k), 1e-12) << "sample " << k;
            EXPECT_EQ(sol.y[k], y0);
        }
        EXPECT_EQ(sol.t.back(), 15.0);
    }
}

TEST(odeDP45, ANaNDerivativeEndsAtTheLastGoodSample)
{
    // A clock, and a derivative that turns NaN once the clock passes 3 s.
    const auto f = [](const OdeState<2>& y) {
        return OdeState<2>{1.0, y[0] > 3.0 ? std::numeric_limits<double>::quiet_NaN() : 0.0};
    };
    const OdeSolution<2> sol = odeDP45(f, OdeState<2>{0.0, 0.0}, 0.1);
    for (std::size_t k = 0; k < sol.size(); ++k) {
        ASSERT_TRUE(std::isfinite(sol.y[k][1])) << "sample " << k;
    }
    // The steps shrink towards 3 s until they reach the minimum step there
    // (16 units in the last place of 3).
    EXPECT_LE(sol.t.back(), 3.0);
    EXPECT_GT(sol.t.back(), 3.0 - 1e-13);
}

TEST(odeDP45, AStepThatNeededRetriesKeepsItsSizeForTheNext)
{
    // A kink at t = 5 s makes the steps that reach it fail. The derivative
    // sees the samples recorded so far, which tells the attempts of each step
    // apart (six evaluations per attempt).
    OdeSolution<2> sol;
    std::vector<int> evaluations;  // per step
    const auto f = [&](const OdeState<2>& y) {
        const std::size_t step = sol.size();  // 1 during the first step
        if (evaluations.size() < step) {
            evaluations.resize(step, 0);
        }
        if (step > 0) {
            ++evaluations[step - 1];
        }
        return OdeState<2>{1.0, y[0] > 5.0 ? 1.0 : 0.0};
    };
    odeDP45(f, OdeState<2>{0.0, 0.0}, 0.1, sol);

    int checked = 0;
    for (std::size_t k = 0; k + 2 < sol.size(); ++k) {
        const int attempts = evaluations[k] / 6;
        const int nextAttempts = evaluations[k + 1] / 6;
        if (attempts > 1 && nextAttempts == 1) {
            const double h = sol.t[k + 1] - sol.t[k];
            const double next = sol.t[k + 2] - sol.t[k + 1];
            // Equal steps, up to the rounding of t near 5 s.
            EXPECT_NEAR(next, h, 1e-14) << "step " << k + 1;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no retried step was followed by a first-attempt step";
}

struct Ending {
    const char* name;
    std::function<OdeState<2>(const OdeState<2>&)> f;
    std::function<bool(const OdeSolution<2>&)> stop;
    arcwell::numeric::OdeOutcome outcome;
};

void PrintTo(const Ending& row, std::ostream* os) { *os << row.name; }

class HowItEnds : public ::testing::TestWithParam<Ending> {};

TEST_P(HowItEnds, SaysSoAndKeepsItsSamples)
{
    const Ending& e = GetParam();
    OdeSolution<2> sol;
    EXPECT_EQ(odeDP45(e.f, OdeState<2>{1.0, 0.0}, 0.1, sol, e.stop), e.outcome);
    ASSERT_GE(sol.size(), 1u);
    EXPECT_EQ(sol.t.size(), sol.y.size());
    EXPECT_EQ(sol.t.size(), sol.f.size());
    if (e.outcome == arcwell::numeric::OdeOutcome::stepLimit) {
        EXPECT_EQ(sol.size(), arcwell::numeric::dp45Settings::maxSteps + 1);
        EXPECT_LT(sol.t.back(), 1e-3);  // nowhere near the end
    }
}

using arcwell::numeric::OdeOutcome;
const auto never = [](const OdeSolution<2>&) { return false; };
const auto decay = [](const OdeState<2>& y) { return OdeState<2>{-y[0], 0.0}; };

INSTANTIATE_TEST_SUITE_P(
    odeDP45, HowItEnds,
    ::testing::Values(
        Ending{"atTheEnd", decay, never, arcwell::numeric::OdeOutcome::reachedEnd},
        Ending{"stopped", decay, [](const OdeSolution<2>& s) { return s.t.back() > 2.0; },
               arcwell::numeric::OdeOutcome::stopped},
        Ending{"stepTooSmall",
               [](const OdeState<2>&) {
                   return OdeState<2>{std::numeric_limits<double>::quiet_NaN(), 0.0};
               },
               never, arcwell::numeric::OdeOutcome::stepTooSmall},
        // Stable only for steps below about 3e-9 s: 15 s would take 5e9 steps.
        Ending{"stiffRunsIntoTheStepLimit",
               [](const OdeState<2>& y) { return OdeState<2>{-1e9 * y[0], 1.0}; }, never,
               arcwell::numeric::OdeOutcome::stepLimit}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixed steps of the pair on the harmonic oscillator over one second: halving
// the step divides the global error of the carried solution by about 2^5, and
// the error estimate of one step (the local error of the fourth-order
// solution) by about 2^5 as well. A mistyped tableau entry drops either order.
TEST(odeDP45, ConvergesAtOrderFive)
{
    namespace detail = arcwell::numeric::detail;
    const auto f = [](const OdeState<2>& y) { return OdeState<2>{y[1], -y[0]}; };
    const auto globalError = [&](int steps) {
        const double h = 1.0 / steps;
        OdeState<2> y = {1.0, 0.5};
        detail::Stages<2> stages;
        stages[0] = f(y);
        OdeState<2> ynew;
        for (int k = 0; k < steps; ++k) {
            detail::attemptStep(f, y, h, stages, ynew);
            y = ynew;
            stages[0] = stages[6];
        }
        return std::hypot(y[0] - (std::cos(1.0) + 0.5 * std::sin(1.0)),
                          y[1] - (0.5 * std::cos(1.0) - std::sin(1.0)));
    };
    const auto estimate = [&](double h) {
        // Both components well away from zero, so that the error weights do
        // not shrink with h.
        const OdeState<2> y = {1.0, 0.5};
        detail::Stages<2> stages;
        stages[0] = f(y);
        OdeState<2> ynew;
        detail::attemptStep(f, y, h, stages, ynew);
        return detail::errorNorm(stages, y, ynew, h);
    };
    for (const int steps : {8, 16, 32}) {
        const double order = std::log2(globalError(steps) / globalError(2 * steps));
        EXPECT_NEAR(order, 5.0, 0.3) << steps << " steps";
        const double h = 1.0 / steps;
        EXPECT_NEAR(std::log2(estimate(h) / estimate(h / 2.0)), 5.0, 0.3) << "h = " << h;
    }
}

// The continuous extension inside one step of the harmonic oscillator: the
// start and the carried solution at its ends, and in between the exact flow
// to fourth order in the step (its local error falls by about 2^5 when the
// step is halved). A mistyped coefficient breaks the ends or the order.
TEST(odeDP45, DenseOutputFollowsTheFlowInsideAStep)
{
    namespace detail = arcwell::numeric::detail;
    const auto f = [](const OdeState<2>& y) { return OdeState<2>{y[1], -y[0]}; };
    const OdeState<2> y = {1.0, 0.5};
    const auto exact = [&](double t) {
        return OdeState<2>{y[0] * std::cos(t) + y[1] * std::sin(t),
                           -y[0] * std::sin(t) + y[1] * std::cos(t)};
    };
    const auto step = [&](double h, detail::Stages<2>& stages, OdeState<2>& ynew) {
        stages[0] = f(y);
        detail::attemptStep(f, y, h, stages, ynew);
    };
    const auto largestError = [&](double h) {
        detail::Stages<2> stages;
        OdeState<2> ynew;
        step(h, stages, ynew);
        double largest = 0.0;
        for (const double theta : {0.2, 0.4, 0.5, 0.6, 0.8}) {
            const OdeState<2> inside = detail::denseOutput(y, stages, h, theta);
            const OdeState<2> flow = exact(theta * h);
            largest = std::fmax(largest, std::hypot(inside[0] - flow[0], inside[1] - flow[1]));
        }
        return largest;
    };

    detail::Stages<2> stages;
    OdeState<2> ynew;
    step(0.3, stages, ynew);
    EXPECT_EQ(detail::denseOutput(y, stages, 0.3, 0.0), y);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(detail::denseOutput(y, stages, 0.3, 1.0)[i], ynew[i], 4e-16);
    }
    for (const double h : {0.4, 0.2, 0.1}) {
        EXPECT_LT(largestError(h), 1e-3 * std::pow(h, 5)) << "h = " << h;
        EXPECT_NEAR(std::log2(largestError(h) / largestError(h / 2.0)), 5.0, 0.4) << "h = " << h;
    }
}

}  // namespace
