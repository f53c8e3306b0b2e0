#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "testing/aeroTableFixture.h"
#include "flight/TrajectoryEqns.h"
#include "flight/WindAtHeight.h"
#include "flight/awTrajectory.h"
#include "testing/bitEq.h"

namespace {

using arcwell::testing::BitEq;

using arcwell::Vec3;
using arcwell::flight::AeroTableLookup;
using arcwell::flight::FlightKind;
using arcwell::flight::FlightParameters;
using arcwell::flight::FlightState;
using arcwell::flight::TrajectoryEqns;
using arcwell::flight::WindAtHeight;
using arcwell::flight::WindProfile;
using arcwell::flight::flightParameters;

constexpr double hRef = 10.05852231163131;    // 33 ft
constexpr double z0 = 0.012701170446232625;   // roughness length
constexpr double hCap = 152.40185320653498;   // 500 ft
constexpr double g = 9.80665;

TEST(WindAtHeight, ScalesLogarithmicallyBetweenTheGroundAndTheCap)
{
    // The logarithm and its inverse round once each.
    EXPECT_NEAR(WindAtHeight(hRef, 5.0, hRef), 5.0, 1e-14);
    EXPECT_NEAR(WindAtHeight(hRef, 5.0, 1.0), 5.0 * std::log(1.0 / z0) / std::log(hRef / z0), 1e-14);
    EXPECT_EQ(WindAtHeight(hRef, 5.0, 0.0), 0.0);
    EXPECT_EQ(WindAtHeight(hRef, 5.0, z0), 0.0);
    EXPECT_EQ(WindAtHeight(hRef, 5.0, -3.0), 0.0);  // below the ground plane
    // Above 500 ft the wind stops growing.
    EXPECT_EQ(WindAtHeight(hRef, 5.0, 200.0), WindAtHeight(hRef, 5.0, 1000.0));
    EXPECT_NEAR(WindAtHeight(hRef, 5.0, 200.0), WindAtHeight(hRef, 5.0, hCap), 1e-14);
}

TEST(WindProfile, GivesWindAtHeightToTheLastBit)
{
    // Still air skips the logarithm, and must keep the signs of its zeros.
    for (const Vec3& wRef : {Vec3{5.0, -3.0, 0.25}, Vec3{0.0, -0.0, 0.0}}) {
        const WindProfile profile(hRef, wRef);
        for (const double h : {-1.0, 0.0, z0, std::nextafter(z0, 1.0), 0.5, hRef, 100.0, hCap,
                               200.0, std::numeric_limits<double>::quiet_NaN()}) {
            const Vec3 w = profile.at(h);
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(BitEq(w[k], WindAtHeight(hRef, wRef[k], h)))
                    << "wind " << wRef[0] << " height " << h << " component " << k;
            }
        }
    }
}

// The equations in the constant-coefficient model (Cl 0.15, Cd 0.2, Cm 0.004).
struct HopEquations {
    FlightParameters p;
    AeroTableLookup unused;

    explicit HopEquations(double rho, const Vec3& wRef = {0.0, 0.0, 0.0})
        : p(flightParameters(FlightKind::hop, wRef, rho, 1.8e-5, g)), unused(empty())
    {
    }
    FlightState operator()(const FlightState& y) { return TrajectoryEqns(y, p, unused); }

    static const arcwell::tables::AeroTable& empty()
    {
        static const arcwell::tables::AeroTable table;
        return table;
    }
};

// 1/2 rho V^2 pi r^2 / m, the force factor written out the other way round.
double forcePerCoefficient(const FlightParameters& p, double V)
{
    return 0.5 * p.rho * V * V * 3.141592653589793 * p.r * p.r / p.m;
}

// The same factor for the spin: 1/2 rho V^2 pi r^2 2r / I.
double momentPerCoefficient(const FlightParameters& p, double V)
{
    return 0.5 * p.rho * V * V * 3.141592653589793 * p.r * p.r * 2.0 * p.r / p.I;
}

TEST(TrajectoryEqns, BallAtRestFeelsGravityAlone)
{
    HopEquations eqns(1.2);
    const FlightState dy = eqns({1.0, 0.0, 2.0, 0.0, 3.0, 0.0, 0.1, 5.0, 0.2, -6.0, 0.3, 7.0});
    const FlightState expected{0.0, 0.0, 0.0, 0.0, 0.0, -g, 5.0, 0.0, -6.0, 0.0, 7.0, 0.0};
    EXPECT_EQ(dy, expected);
}

TEST(TrajectoryEqns, BackSpinLiftsAndDecays)
{
    HopEquations eqns(1.2);
    const double V = 40.0;
    const double W = 300.0;
    const FlightState dy = eqns({0.0, V, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -W, 0.0, 0.0});
    const double kf = forcePerCoefficient(eqns.p, V);
    const double km = momentPerCoefficient(eqns.p, V);
    // The factors are formed in another order here: a few units in the last place.
    EXPECT_NEAR(dy[1], -0.2 * kf, 1e-13);
    EXPECT_EQ(dy[3], 0.0);
    EXPECT_NEAR(dy[5], 0.15 * kf - g, 1e-13);
    // The spin decays along its own axis: -W grows towards 0.
    EXPECT_EQ(dy[7], 0.0);
    EXPECT_NEAR(dy[9], 0.004 * km, 1e-14 * km);
    EXPECT_EQ(dy[11], 0.0);
}

TEST(TrajectoryEqns, SpinAlongTheVelocityGivesNoLift)
{
    HopEquations eqns(1.2);
    const FlightState dy = eqns({0.0, 40.0, 0.0, 0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(dy[3], 0.0);
    EXPECT_EQ(dy[5], -g);
    EXPECT_LT(dy[7], 0.0);  // the spin still decays
}

TEST(TrajectoryEqns, NoSpinWithTheTableGivesDragAndGravity)
{
    const auto table = arcwell::testing::makeAeroTable(
        {0.0, 0.5}, {2e4, 3e5}, [](double, double) { return 0.2; }, [](double, double) { return 0.3; });
    AeroTableLookup lookup(table);
    const FlightParameters p = flightParameters(FlightKind::launch, {0.0, 0.0, 0.0}, 1.2, 1.8e-5, g);
    const double vx = 30.0;
    const double vz = 40.0;
    const FlightState dy = TrajectoryEqns({0.0, vx, 0.0, 0.0, 0.0, vz, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, p, lookup);
    const double kf = forcePerCoefficient(p, 50.0);
    // As above, and the direction is rounded as well.
    EXPECT_NEAR(dy[1], -0.3 * kf * vx / 50.0, 1e-13);
    EXPECT_EQ(dy[3], 0.0);
    EXPECT_NEAR(dy[5], -0.3 * kf * vz / 50.0 - g, 1e-13);
    EXPECT_EQ(dy[7], 0.0);
    EXPECT_EQ(dy[9], 0.0);
    EXPECT_EQ(dy[11], 0.0);
}

TEST(TrajectoryEqns, ABallInWindFliesAtItsSpeedThroughTheAir)
{
    // At the reference height a 5 m/s head wind is the same as 5 m/s more
    // speed in still air.
    HopEquations windy(1.2, {-5.0, 0.0, 0.0});
    HopEquations still(1.2);
    const FlightState inWind = windy({0.0, 30.0, 0.0, 0.0, hRef, 0.0, 0.0, 0.0, 0.0, -300.0, 0.0, 0.0});
    const FlightState faster = still({0.0, 35.0, 0.0, 0.0, hRef, 0.0, 0.0, 0.0, 0.0, -300.0, 0.0, 0.0});
    // The wind at hRef is 5 m/s up to the rounding of two logarithms.
    for (const std::size_t i : {1u, 3u, 5u, 9u}) {
        EXPECT_NEAR(inWind[i], faster[i], 1e-12 * (1.0 + std::fabs(faster[i]))) << "component " << i;
    }
}

}  // namespace
