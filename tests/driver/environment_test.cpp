#include <gtest/gtest.h>

#include <cmath>

#include "driver/environment.h"
#include "driver/awDensity.h"
#include "testing/expectReport.h"

namespace {

using arcwell::driver::airTemperature;
using arcwell::driver::awDensity;
using arcwell::driver::gravity;
using arcwell::driver::viscosity;

constexpr double degree = 0.017453292519943295;
constexpr double foot = 0.30480370641307;
constexpr double pascalPerInHg = 3376.8;

TEST(Gravity, GrowsTowardsThePolesAndFallsWithAltitude)
{
    EXPECT_EQ(gravity(0.0, 0.0), 9.7803184);  // the equatorial value itself
    // Published normal gravity: 9.8322 m/s^2 at the pole, 9.8062 at 45 degrees
    // less 3.086e-6 per metre; the formula matches them to 1e-4.
    EXPECT_NEAR(gravity(90.0 * degree, 0.0), 9.8322, 1e-4);
    EXPECT_NEAR(gravity(45.0 * degree, 1000.0 * foot), 9.8062 - 3.086e-6 * 1000.0 * foot, 1e-4);
}

TEST(Viscosity, FollowsSutherlandsLaw)
{
    EXPECT_DOUBLE_EQ(viscosity(273.15), 1.716e-5);  // the reference point
    EXPECT_NEAR(viscosity(288.15), 1.789e-5, 1e-8);  // standard sea-level air
    EXPECT_EQ(viscosity(0.0), 0.0);
    EXPECT_EQ(viscosity(-1.0), 0.0);
}

TEST(AirTemperature, ConvertsFahrenheitToKelvin)
{
    EXPECT_DOUBLE_EQ(airTemperature(59.0), 288.15);
    EXPECT_DOUBLE_EQ(airTemperature(32.0), 273.15);
    EXPECT_EQ(airTemperature(-459.67), 0.0);
}

TEST(AwDensity, DryAndHumidAir)
{
    double altitude = -1.0;
    // The standard atmosphere at sea level: 1.225 kg/m^3 and a density altitude
    // of a few centimetres (its reference density is 1.2249992 kg/m^3).
    EXPECT_NEAR(awDensity(101325.0, 288.15, 0.0, altitude), 1.2250, 1e-4);
    EXPECT_NEAR(altitude, 0.0, 0.5);

    const double pressure = 29.92 * pascalPerInHg;
    const double dry = awDensity(pressure, airTemperature(59.0), 0.0, altitude);
    EXPECT_NEAR(dry, 1.2215, 1e-4);
    // Water vapour is lighter than the air it displaces: 1.7 kPa saturation
    // pressure at 15 C, half of it at 50 %.
    const double humid = awDensity(pressure, airTemperature(59.0), 0.5, altitude);
    EXPECT_NEAR(dry - humid, 0.0039, 1e-4);
    EXPECT_GT(altitude, 0.0);  // thinner air reads as higher ground

    // An unknown (negative) humidity is dry air, whatever the temperature.
    for (const double t : {250.0, 288.15, 310.0}) {
        EXPECT_EQ(awDensity(pressure, t, -1.0, altitude), awDensity(pressure, t, 0.0, altitude)) << t;
    }
}

TEST(AwDensity, NoPressureGivesNoAirWithoutAReport)
{
    double altitude = -1.0;
    EXPECT_EQ(awDensity(0.0, 288.15, 0.5, altitude), 0.0);
    EXPECT_EQ(altitude, 0.0);
    EXPECT_EQ(awDensity(-5.0, -10.0, 0.5, altitude), 0.0);  // the temperature is not looked at
}

TEST(AwDensity, ImpossibleAirEndsTheRun)
{
    double altitude = 0.0;
    EXPECT_OWN_ERROR(awDensity(101325.0, airTemperature(-459.67), 0.5, altitude),
                     "awDensity: temperature (K)<=0");
    // Saturated steam at 100 C and 0.3 bar: more vapour pressure than
    // pressure gives a negative density, and no density altitude.
    EXPECT_REPORT(awDensity(30000.0, 373.15, 1.0, altitude),
                  "Domain error. To compute complex results, make at least one input complex, e.g. "
                  "'power(complex(a),b)'.",
                  "fltpower", 82);
}

}  // namespace
