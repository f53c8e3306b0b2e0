#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "driver/flightElevation.h"
#include "testing/expectReport.h"

namespace {

using arcwell::driver::flightElevation;

constexpr double halfPi = 1.5707963267948966;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ElevationCase {
    const char* name;
    std::vector<double> zd, spd;
    std::vector<double> expected;
    friend void PrintTo(const ElevationCase& c, std::ostream* os) { *os << c.name; }
};

class PathElevation : public ::testing::TestWithParam<ElevationCase> {};

TEST_P(PathElevation, IsHalfPiLessTheArcCosineOfTheRatio)
{
    const ElevationCase& c = GetParam();
    const std::vector<double> elev = flightElevation(c.zd, c.spd);
    ASSERT_EQ(elev.size(), c.expected.size());
    for (std::size_t i = 0; i < elev.size(); ++i) {
        if (std::isnan(c.expected[i])) {
            EXPECT_TRUE(std::isnan(elev[i])) << "sample " << i;
        } else {
            EXPECT_EQ(elev[i], c.expected[i]) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flight, PathElevation,
    ::testing::Values(
        // At rest: 0/0 is NaN, which the domain test lets through.
        ElevationCase{"restingBallIsNaN", {0.0, 3.0}, {0.0, 6.0},
                      {nan, halfPi - std::acos(0.5)}},
        // Straight up and straight down are inside the domain.
        ElevationCase{"verticalLimits", {2.0, -2.0}, {2.0, 2.0}, {halfPi - 0.0, halfPi - std::acos(-1.0)}},
        ElevationCase{"oneSpeedForEverySample", {1.0, -1.0, 0.0}, {4.0},
                      {halfPi - std::acos(0.25), halfPi - std::acos(-0.25), halfPi - std::acos(0.0)}},
        ElevationCase{"oneVerticalVelocityForEverySample", {1.0}, {2.0, 4.0},
                      {halfPi - std::acos(0.5), halfPi - std::acos(0.25)}},
        ElevationCase{"empty", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathElevationRefuses, VerticalVelocityAboveTheSpeed)
{
    // The offending sample is the last: nothing may be computed before the test.
    EXPECT_REPORT(flightElevation({0.0, 1.0, -3.0}, {1.0, 1.0, 2.0}),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
}

TEST(PathElevationRefuses, WidthsThatDoNotPair)
{
    EXPECT_REPORT(flightElevation({0.0, 1.0}, {1.0, 1.0, 2.0}),
                  "Arrays have incompatible sizes for this operation.", "assertCompatibleDims", 13);
    // An empty operand pairs only with one element or another empty row.
    EXPECT_REPORT(flightElevation({}, {1.0, 2.0}),
                  "Arrays have incompatible sizes for this operation.", "assertCompatibleDims", 13);
    EXPECT_TRUE(flightElevation({}, {1.0}).empty());
}

}  // namespace
