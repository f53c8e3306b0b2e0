#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "driver/Launch2Global.h"

namespace {

using arcwell::Vec3;
using arcwell::driver::Launch2Global;
using arcwell::driver::LaunchVectors;

constexpr double degree = 0.017453292519943295;

struct LaunchCase {
    const char* name;
    double launchDeg;
    double sideDeg;  // as passed: positive towards +y (left)
    Vec3 v;
};

void PrintTo(const LaunchCase& row, std::ostream* os) { *os << row.name; }

class Launch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, SplitsTheSpeedByTheAnglesAndKeepsTheSpinAxes)
{
    const LaunchCase& c = GetParam();
    const LaunchVectors launch = Launch2Global(50.0, c.launchDeg * degree, c.sideDeg * degree, -20.0, -300.0);
    for (int k = 0; k < 3; ++k) {
        // Sines and cosines of rounded angles, times 50 m/s.
        EXPECT_NEAR(launch.v[k], c.v[k], 1e-13) << "component " << k;
    }
    const Vec3 spin{0.0, -300.0, -20.0};
    EXPECT_EQ(launch.w, spin);
}

INSTANTIATE_TEST_SUITE_P(
    Launch2Global, Launch,
    ::testing::Values(LaunchCase{"level", 0.0, 0.0, {50.0, 0.0, 0.0}},
                      LaunchCase{"fullRight", 0.0, -90.0, {0.0, -50.0, 0.0}},
                      LaunchCase{"upAndLeft", 30.0, 45.0,
                                 {25.0 * std::sqrt(1.5), 25.0 * std::sqrt(1.5), 25.0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
