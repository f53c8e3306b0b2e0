#include <gtest/gtest.h>

#include <limits>

#include "driver/inputInRange.h"

namespace {

using arcwell::driver::inputInRange;
using arcwell::driver::ShotInputs;

ShotInputs driver()
{
    ShotInputs in;
    in.ballSpdMph = 167.0;
    in.backSpinRpm = 2686.0;
    in.launchAngDeg = 10.9;
    in.tempF = 59.0;
    in.pressInHg = 29.92;
    in.rhPct = 50.0;
    in.latDeg = 40.0;
    return in;
}

struct Boundary {
    const char* name;
    double ShotInputs::*field;
    double value;
    bool passes;
};

class InputRange : public ::testing::TestWithParam<Boundary> {};

TEST_P(InputRange, Boundary)
{
    auto in = driver();
    in.*GetParam().field = GetParam().value;
    EXPECT_EQ(inputInRange(in), GetParam().passes);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Finite, InputRange,
    ::testing::Values(
        Boundary{"speedJustBelow200", &ShotInputs::ballSpdMph, 199.99999999999997, true},
        // 200 mph converted to m/s and back is 200.00000000000003.
        Boundary{"speed200", &ShotInputs::ballSpdMph, 200.0, false},
        Boundary{"speedJustAboveMinus200", &ShotInputs::ballSpdMph, -199.99999999999997, true},
        Boundary{"speedMinus200", &ShotInputs::ballSpdMph, -200.0, false},
        Boundary{"backSpinMinus11000", &ShotInputs::backSpinRpm, -11000.0, true},
        Boundary{"backSpin11000", &ShotInputs::backSpinRpm, 11000.0, true},
        // converts to rad/s and back to exactly 11000
        Boundary{"backSpinOneUlpAbove", &ShotInputs::backSpinRpm, 11000.000000000002, true},
        Boundary{"backSpinHalfRpmAbove", &ShotInputs::backSpinRpm, 11000.5, false},
        Boundary{"backSpinHalfRpmBelow", &ShotInputs::backSpinRpm, -11000.5, false},
        Boundary{"sideSpin100000", &ShotInputs::sideSpinRpm, 100000.0, true},
        Boundary{"sideSpinMinus100000", &ShotInputs::sideSpinRpm, -100000.0, true},
        Boundary{"sideSpinAbove", &ShotInputs::sideSpinRpm, 100000.00000000001, false},
        Boundary{"sideSpinBelow", &ShotInputs::sideSpinRpm, -1e308, false},
        Boundary{"altitude100000", &ShotInputs::altFt, 100000.0, true},
        Boundary{"altitudeMinus100000", &ShotInputs::altFt, -100000.0, true},
        Boundary{"altitudeAbove", &ShotInputs::altFt, 100000.00000000001, false},
        Boundary{"altitudeBelow", &ShotInputs::altFt, -100000.00000000001, false},
        Boundary{"pressure100", &ShotInputs::pressInHg, 100.0, true},
        Boundary{"pressureAbove", &ShotInputs::pressInHg, 100.00000000000001, false},
        // any temperature, humidity or latitude: the shot's own checks judge them
        Boundary{"anyTemperature", &ShotInputs::tempF, -1e300, true}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NotFinite, InputRange,
    ::testing::Values(Boundary{"speedNaN", &ShotInputs::ballSpdMph, nan, false},
                      Boundary{"backSpinInf", &ShotInputs::backSpinRpm, -inf, false},
                      Boundary{"launchNaN", &ShotInputs::launchAngDeg, nan, false},
                      Boundary{"sideAngleInf", &ShotInputs::sideAngDeg, inf, false},
                      Boundary{"sideSpinNaN", &ShotInputs::sideSpinRpm, nan, false},
                      Boundary{"temperatureNaN", &ShotInputs::tempF, nan, false},
                      Boundary{"pressureInf", &ShotInputs::pressInHg, inf, false},
                      Boundary{"humidityNaN", &ShotInputs::rhPct, nan, false},
                      Boundary{"altitudeInf", &ShotInputs::altFt, -inf, false},
                      Boundary{"latitudeNaN", &ShotInputs::latDeg, nan, false},
                      // never read, so never refused
                      Boundary{"in6NaN", &ShotInputs::in6, nan, true},
                      Boundary{"angDegInf", &ShotInputs::angDeg, inf, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputRangeWithWind, WindIsBoundedAndFinite)
{
    using arcwell::driver::inputInRange;
    const ShotInputs in = driver();
    EXPECT_TRUE(inputInRange(in, 200.0, 0.0));
    EXPECT_TRUE(inputInRange(in, -200.0, -1e300));
    EXPECT_FALSE(inputInRange(in, 200.00000000000003, 0.0));
    EXPECT_FALSE(inputInRange(in, -5e6, 0.0));
    EXPECT_FALSE(inputInRange(in, nan, 0.0));
    EXPECT_FALSE(inputInRange(in, 10.0, inf));
    ShotInputs out = in;
    out.altFt = 1e18;
    EXPECT_FALSE(inputInRange(out, 0.0, 0.0));
}

}  // namespace
