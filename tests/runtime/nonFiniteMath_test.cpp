#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/nonFiniteMath.h"

namespace {

using arcwell::runtime::rt_atan2d_snf;
using arcwell::runtime::rt_powd_snf;
using arcwell::runtime::rt_roundd_snf;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.141592653589793;

// Equal bits, so that NaN equals NaN and -0 differs from +0.
::testing::AssertionResult sameBits(double actual, double expected)
{
    if (std::isnan(actual) && std::isnan(expected)) {
        return ::testing::AssertionSuccess();
    }
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not bitwise " << expected;
}

struct Case2 {
    double a, b, expected;
};

TEST(Atan2Snf, DefinedOnZerosInfinitiesAndNaN)
{
    const Case2 cases[] = {{0.0, 0.0, 0.0},        {1.0, 0.0, pi / 2},   {-1.0, -0.0, -pi / 2},
                           {0.0, -1.0, pi},        {inf, -inf, 3 * pi / 4}, {-inf, inf, -pi / 4},
                           {nan, 1.0, nan},        {-0.0, 0.0, 0.0},     {3.0, 4.0, std::atan2(3.0, 4.0)}};
    for (const auto& c : cases) {
        EXPECT_TRUE(sameBits(rt_atan2d_snf(c.a, c.b), c.expected)) << c.a << ", " << c.b;
    }
}

TEST(PowSnf, DefinedOnSpecialBasesAndExponents)
{
    const Case2 cases[] = {{nan, 0.0, nan},    {inf, 0.0, 1.0},       {-1.0, inf, 1.0},
                           {0.5, -inf, inf},   {2.0, -inf, 0.0},      {0.5, inf, 0.0},
                           {0.0, -1.0, inf},   {-4.0, 0.5, nan},      {-8.0, 1.0 / 3.0, nan},
                           {-2.0, 3.0, -8.0},  {3.0, 2.0, 9.0},       {2.0, 0.5, std::sqrt(2.0)},
                           {7.0, 1.0, 7.0},    {4.0, -1.0, 0.25},     {1.7, 0.2, std::pow(1.7, 0.2)}};
    for (const auto& c : cases) {
        EXPECT_TRUE(sameBits(rt_powd_snf(c.a, c.b), c.expected)) << c.a << ", " << c.b;
    }
}

TEST(RoundSnf, HalfAwayFromZeroKeepingTheSignOfZero)
{
    const std::pair<double, double> cases[] = {
        {2.5, 3.0},   {-2.5, -3.0}, {0.5, 1.0},  {-0.5, -1.0}, {-0.3, -0.0},
        {0.49999999999999994, 0.0}, {1e300, 1e300}, {nan, nan}, {-inf, -inf}};
    for (const auto& [u, expected] : cases) {
        EXPECT_TRUE(sameBits(rt_roundd_snf(u), expected)) << u;
    }
}

}  // namespace
