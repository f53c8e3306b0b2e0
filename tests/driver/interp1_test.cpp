#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "driver/interp1_work.h"
#include "testing/bitEq.h"
#include "testing/expectReport.h"

namespace {

using arcwell::testing::BitEq;

using arcwell::driver::interp1_work;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ValueCase {
    const char* name;
    std::vector<double> x, y;
    double expected;
    bool exact;  // bit for bit; otherwise within 4 ulp
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class Interp1At085 : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Interp1At085, Value)
{
    const ValueCase& c = GetParam();
    const double value = interp1_work(c.x, c.y);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else if (c.exact) {
        EXPECT_TRUE(BitEq(value, c.expected)) << value;
    } else {
        // 0.85 is not a double and the blend rounds twice: the decimal answer
        // is only reached to the last few bits.
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Summary, Interp1At085,
    ::testing::Values(
        ValueCase{"inside", {0.0, 0.5, 1.0, 1.5}, {0.0, 1.0, 2.0, 3.0}, 1.7, false},
        ValueCase{"decreasingAbscissae", {1.5, 1.0, 0.5, 0.0}, {3.0, 2.0, 1.0, 0.0}, 1.7, false},
        // Bisection must land on the interval holding 0.85, not a neighbour.
        ValueCase{"manyIntervals", {0.0, 0.2, 0.4, 0.6, 0.8, 0.9, 1.0},
                  {0.0, 0.0, 0.0, 0.0, 10.0, 20.0, 0.0}, 15.0, false},
        // At a sample the ordinate comes back untouched by the blend.
        ValueCase{"atLowerEnd", {0.85, 1.0}, {4.0, 9.0}, 4.0, true},
        ValueCase{"atUpperEnd", {0.0, 0.85}, {4.0, 9.0}, 9.0, true},
        // Blending 3.1 with itself at r = 0.85 would give 3.0999999999999996.
        ValueCase{"flatPiece", {0.0, 1.0}, {3.1, 3.1}, 3.1, true},
        ValueCase{"belowTheSamples", {0.9, 1.0}, {4.0, 9.0}, nan, true},
        ValueCase{"aboveTheSamples", {0.0, 0.5}, {4.0, 9.0}, nan, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Interp1At085, BothOrdersGiveTheSameBits)
{
    const double up = interp1_work(std::vector{0.0, 0.5, 1.0, 1.5}, std::vector{0.0, 1.0, 2.0, 3.0});
    const double down =
        interp1_work(std::vector{1.5, 1.0, 0.5, 0.0}, std::vector{3.0, 2.0, 1.0, 0.0});
    EXPECT_TRUE(BitEq(up, down));
}

struct RefusedCase {
    const char* name;
    std::vector<double> x, y;
    const char* message;
    int line;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class Interp1Refuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Interp1Refuses, WithTheFirstFailingTest)
{
    const RefusedCase& c = GetParam();
    EXPECT_REPORT(interp1_work(c.x, c.y), c.message, "interp1_work", c.line);
}

constexpr const char* lengths = "X and Y must be of the same length.";
constexpr const char* twoPoints = "A minimum of two data points is required.";
constexpr const char* nanX = "NaN is not an appropriate value for X.";
constexpr const char* monotonic = "The data abscissae must be distinct and strictly monotonic.";

INSTANTIATE_TEST_SUITE_P(
    Summary, Interp1Refuses,
    ::testing::Values(
        RefusedCase{"lengthsDiffer", {0.0, 1.0}, {1.0}, lengths, 125},
        RefusedCase{"lengthsBeforeCount", {0.0}, {1.0, 2.0}, lengths, 125},
        RefusedCase{"onePoint", {0.0}, {1.0}, twoPoints, 155},
        RefusedCase{"countBeforeNaN", {nan}, {1.0}, twoPoints, 155},
        RefusedCase{"nanAbscissa", {0.0, 0.5, nan}, {1.0, 2.0, 3.0}, nanX, 166},
        RefusedCase{"nanBeforeMonotonic", {0.0, 0.0, nan}, {1.0, 2.0, 3.0}, nanX, 166},
        RefusedCase{"repeatedAbscissa", {0.0, 0.5, 0.5, 1.0}, {0.0, 1.0, 2.0, 3.0}, monotonic, 208},
        // Only the first pair sets the direction: this one turns back.
        RefusedCase{"turnsBack", {1.0, 0.0, 2.0}, {0.0, 1.0, 2.0}, monotonic, 208}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
