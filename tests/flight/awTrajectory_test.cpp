#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "testing/aeroTableFixture.h"
#include "flight/ClipTrajectory.h"
#include "flight/TrajectoryEqns.h"
#include "flight/awTrajectory.h"
#include "numeric/odeDP45.h"
#include "testing/expectReport.h"

namespace {

using arcwell::Vec3;
using arcwell::flight::AeroTableLookup;
using arcwell::flight::ClipTrajectory;
using arcwell::flight::FlightKind;
using arcwell::flight::FlightRecord;
using arcwell::flight::FlightState;
using arcwell::numeric::OdeSolution;
using arcwell::flight::awTrajectory;

constexpr double g = 9.80665;
constexpr double mu = 1.8e-5;
constexpr Vec3 still{0.0, 0.0, 0.0};

// x, y, z, xd, yd, zd, tx, ty, tz, txd, tyd, tzd
std::array<double, 12> launchState(double vx, double vz, double backSpin)
{
    return {0.0, 0.0, 0.0, vx, 0.0, vz, 0.0, 0.0, 0.0, 0.0, -backSpin, 0.0};
}

void expectConsistentRecord(const FlightRecord& flt)
{
    ASSERT_GE(flt.nPts, 2);
    for (const FlightRecord::Array array : FlightRecord::arrays) {
        ASSERT_EQ((flt.*array).size(), static_cast<std::size_t>(flt.nPts));
    }
    EXPECT_EQ(flt.t.front(), 0.0);
    for (std::size_t i = 1; i < flt.t.size(); ++i) {
        EXPECT_GE(flt.t[i], flt.t[i - 1]) << "sample " << i;
    }
    EXPECT_EQ(flt.aeroAngle, 1.5707963267948966);
}

TEST(awTrajectory, WithoutAirAHopIsAParabola)
{
    const double vx = 20.0;
    const double vz = 15.0;
    const arcwell::tables::AeroTable unused;
    FlightRecord flt;
    awTrajectory(FlightKind::hop, still, launchState(vx, vz, 300.0), 0.0, mu, g, unused, flt);
    expectConsistentRecord(flt);

    // The integrator is exact on a parabola; the landing comes from a
    // straight line between two samples at most 0.02 s apart, which misses the
    // ground by up to g h^2 / 8 = 5e-4 m, i.e. 2.5e-5 s at 15 m/s.
    const double flightTime = 2.0 * vz / g;
    const std::size_t last = static_cast<std::size_t>(flt.nPts - 1);
    EXPECT_NEAR(flt.t[last], flightTime, 5e-5);
    // The interpolation rounds: metres to 1e-12.
    EXPECT_NEAR(flt.z[last], 0.0, 1e-12);
    // x is linear in t, and so is its interpolation.
    EXPECT_NEAR(flt.x[last], vx * flt.t[last], 1e-12);
    EXPECT_NEAR(flt.carry, vx * flightTime, vx * 5e-5);
    // The apex falls between samples: within g h^2 / 8 of vz^2 / 2g.
    EXPECT_NEAR(flt.zMax, vz * vz / (2.0 * g), 5e-4);
    EXPECT_LE(flt.zMax, vz * vz / (2.0 * g) + 1e-12);
    // No air: no force and no spin decay, whatever the coefficients.
    for (std::size_t i = 0; i <= last; ++i) {
        EXPECT_EQ(flt.xdd[i], 0.0);
        EXPECT_EQ(flt.zdd[i], -g);
        EXPECT_EQ(flt.tyd[i], -300.0);
        EXPECT_EQ(flt.re[i], 0.0);
    }
}

TEST(awTrajectory, AFlightThatNeverComesDownEndsTheRun)
{
    // Still rising at 15 s: apex after 10 s.
    const arcwell::tables::AeroTable unused;
    FlightRecord flt;
    EXPECT_OWN_ERROR(awTrajectory(FlightKind::hop, still, launchState(1.0, 100.0, 0.0), 0.0, mu, g, unused, flt),
                     "ClipTrajectory: Trajectory did not pass through ground plane");
}

TEST(awTrajectory, HeadWindShortensAndTailWindLengthens)
{
    const arcwell::tables::AeroTable unused;
    const auto carry = [&](const Vec3& wRef) {
        FlightRecord flt;
        awTrajectory(FlightKind::hop, wRef, launchState(30.0, 15.0, 200.0), 1.2, mu, g, unused, flt);
        return flt.carry;
    };
    const double calm = carry(still);
    EXPECT_LT(carry({-8.0, 0.0, 0.0}), calm);
    EXPECT_GT(carry({8.0, 0.0, 0.0}), calm);
}

// A smooth table over the whole range of a driver's flight.
arcwell::tables::AeroTable driverTable()
{
    return arcwell::testing::makeAeroTable(
        {0.0, 0.1, 0.2, 0.3, 0.5}, {2e4, 5e4, 1e5, 2e5, 3e5},
        [](double s, double) { return 0.1 + 0.6 * s; },
        [](double s, double re) { return 0.22 + 0.2 * s + 2e4 / (re + 1e5); }, 1000.0, 1.0);
}

TEST(awTrajectory, ALaunchIsTheIntegrationCutAtTheGround)
{
    const arcwell::tables::AeroTable table = driverTable();
    const std::array<double, 12> start = launchState(70.0, 15.0, 280.0);
    FlightRecord flt;
    awTrajectory(FlightKind::launch, still, start, 1.2, mu, g, table, flt);
    expectConsistentRecord(flt);

    // The same integration without the record around it.
    const auto p = arcwell::flight::flightParameters(FlightKind::launch, still, 1.2, mu, g);
    AeroTableLookup lookup(table);
    const OdeSolution<12> ode = arcwell::numeric::odeDP45(
        [&](const FlightState& y) { return arcwell::flight::TrajectoryEqns(y, p, lookup); },
        arcwell::flight::flightState(start), arcwell::flight::maxStep(FlightKind::launch));

    const std::size_t landing = static_cast<std::size_t>(flt.nPts - 1);
    ASSERT_LT(landing, ode.size());
    EXPECT_LT(ode.t.back(), 15.0 + 1e-12);
    for (std::size_t i = 0; i < landing; ++i) {
        ASSERT_EQ(flt.t[i], ode.t[i]);
        ASSERT_EQ(flt.z[i], ode.y[i][4]);
        ASSERT_EQ(flt.txd[i], ode.y[i][7]);
    }
    // The landing replaces the first sample below the ground.
    EXPECT_GT(ode.y[landing - 1][4], 0.0);
    EXPECT_LE(ode.y[landing][4], 0.0);
    EXPECT_GE(flt.t[landing], ode.t[landing - 1]);
    EXPECT_LE(flt.t[landing], ode.t[landing]);
    EXPECT_NEAR(flt.z[landing], 0.0, 1e-12);  // a rounded crossing fraction of metres
    EXPECT_GT(flt.carry, 100.0);
    // Lift and drag from the table, the moment from the recorded spin ratio.
    for (std::size_t i = 0; i < landing; ++i) {
        EXPECT_GT(flt.cl[i], 0.1);
        EXPECT_GT(flt.cd[i], 0.22);
        EXPECT_EQ(flt.cm[i], 0.0033 * flt.srp[i] + 0.0157 * flt.srp[i] * flt.srp[i]);
    }
}

// Located: the integrator's interpolant is exact on a parabola, so the
// landing, the carry and the top of the climb are the parabola's to rounding
// whatever the steps, here a dozen without the caps; and a table flight
// lands where the capped one's located landing does.
TEST(awTrajectory, ALocatedLandingAndTopAreOnThePath)
{
    const double vx = 20.0;
    const double vz = 15.0;
    const arcwell::tables::AeroTable unused;
    arcwell::flight::FlightWorkspace located;
    located.integration = arcwell::flight::FlightIntegration::locatedLanding;
    FlightRecord flt;
    awTrajectory(FlightKind::hop, still, launchState(vx, vz, 300.0), 0.0, mu, g, unused, flt,
                 located);
    expectConsistentRecord(flt);
    EXPECT_LT(flt.nPts, 20);  // 3 s: at least 150 at the 0.02 s cap
    const std::size_t last = static_cast<std::size_t>(flt.nPts - 1);
    const double flightTime = 2.0 * vz / g;
    EXPECT_NEAR(flt.t[last], flightTime, 1e-12);
    EXPECT_EQ(flt.z[last], 0.0);
    EXPECT_NEAR(flt.carry, vx * flightTime, 1e-11);
    EXPECT_NEAR(flt.zd[last], -vz, 1e-11);
    EXPECT_NEAR(flt.zMax, vz * vz / (2.0 * g), 1e-11);

    const arcwell::tables::AeroTable table = driverTable();
    const std::array<double, 12> start = launchState(70.0, 15.0, 280.0);
    arcwell::flight::FlightWorkspace capped;
    capped.integration = arcwell::flight::FlightIntegration::cappedLocated;
    FlightRecord drive;
    FlightRecord reference;
    awTrajectory(FlightKind::launch, still, start, 1.2, mu, g, table, drive, located);
    awTrajectory(FlightKind::launch, still, start, 1.2, mu, g, table, reference, capped);
    expectConsistentRecord(drive);
    EXPECT_LT(drive.nPts, reference.nPts);
    EXPECT_NEAR(drive.carry, reference.carry, 0.005);
    EXPECT_NEAR(drive.zMax, reference.zMax, 0.001);
}

// Why a located flight can run into the integrator's step bound: a hop
// whose spin decays to a spin ratio of 0.001, where lift and the spin's
// moment switch off (GetClCdCm). The moment takes the ratio under the floor,
// the ball's changing speed through the air brings it back over, and the
// error control shrinks the steps onto that switch. (The first hop of a ball
// driven into the ground, 102 mph at -63 deg, with a gale of 177 mph behind
// it; the flight itself, not the table, which a hop does not read.)
TEST(awTrajectory, LocatedStepsCollapseWhereTheSpinRatioMeetsItsFloor)
{
    const Vec3 gale{79.124438120502717, -0.49716004941881753, 0.0};
    const arcwell::flight::FlightParameters p = arcwell::flight::flightParameters(
        FlightKind::hop, gale, 1.2175979155129051, 1.7893327239370973e-05, 9.801689391909024);
    const FlightState y0 = arcwell::flight::flightState(
        {0.0, 0.0, 0.0, 0.252217154564992, 0.0, 4.0448382746515987, 0.0, 0.0, 0.0, 0.0,
         36.855761544475975, 0.0});
    const arcwell::tables::AeroTable unused;
    AeroTableLookup lookup(unused);
    const auto F = [&](const FlightState& y) { return arcwell::flight::TrajectoryEqns(y, p, lookup); };
    OdeSolution<12> ode;
    const auto outcome = arcwell::numeric::odeDP45(F, y0, 1e9, ode, arcwell::numeric::NeverStop{},
                                                    arcwell::numeric::odeTolerance(1e-6, 0.1));
    EXPECT_EQ(outcome, arcwell::numeric::OdeOutcome::stepLimit);
    const FlightState& y = ode.y.back();
    const Vec3 wind = p.wind.at(y[4]);
    const double airSpeed = std::hypot(y[1] - wind[0], y[3] - wind[1], y[5] - wind[2]);
    const double spinRatio = p.r * std::hypot(y[7], y[9], y[11]) / airSpeed;
    EXPECT_NEAR(spinRatio, 0.001, 1e-8);
    EXPECT_GT(airSpeed, 20.0);  // m/s: not a ball at rest in the air
    EXPECT_LT(ode.t.back(), 2.0);  // s, of a flight of several
}

TEST(awTrajectory, ALaunchWithoutViscosityHasNoCoefficients)
{
    const arcwell::tables::AeroTable table = driverTable();
    FlightRecord flt;
    EXPECT_OWN_ERROR(awTrajectory(FlightKind::launch, still, launchState(70.0, 15.0, 280.0), 1.2, 0.0, g, table, flt),
                     "GetClCdCm: Ball speed or spin rate not realistic");
}

// A record whose array k holds 100 k + i at sample i, so that every array
// shows the crossing fraction it was interpolated with.
FlightRecord rampRecord(const std::vector<double>& z)
{
    FlightRecord flt;
    flt.nPts = static_cast<std::int32_t>(z.size());
    for (std::size_t k = 0; k < FlightRecord::arrays.size(); ++k) {
        std::vector<double>& a = flt.*FlightRecord::arrays[k];
        for (std::size_t i = 0; i < z.size(); ++i) {
            a.push_back(100.0 * static_cast<double>(k) + static_cast<double>(i));
        }
    }
    flt.z = z;
    return flt;
}

struct ClipCase {
    const char* name;
    std::vector<double> z;
    int nPts;         // after the clip
    double position;  // landing position in samples from 0, e.g. 2.5 halfway from 2 to 3
};

void PrintTo(const ClipCase& row, std::ostream* os) { *os << row.name; }

class Clip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clip, LandsAtTheLastDescent)
{
    const ClipCase& c = GetParam();
    FlightRecord flt = rampRecord(c.z);
    ClipTrajectory(flt);
    ASSERT_EQ(flt.nPts, c.nPts);
    const std::size_t landing = static_cast<std::size_t>(c.nPts - 1);
    for (std::size_t k = 0; k < FlightRecord::arrays.size(); ++k) {
        const std::vector<double>& a = flt.*FlightRecord::arrays[k];
        ASSERT_EQ(a.size(), static_cast<std::size_t>(c.nPts)) << "array " << k;
        const bool isZ = FlightRecord::arrays[k] == &FlightRecord::z;
        const auto ramp = [k](double position) { return 100.0 * static_cast<double>(k) + position; };
        EXPECT_EQ(a[landing], isZ ? 0.0 : ramp(c.position)) << "array " << k;
        for (std::size_t i = 0; i < landing; ++i) {
            EXPECT_EQ(a[i], isZ ? c.z[i] : ramp(static_cast<double>(i))) << "array " << k << " sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClipTrajectory, Clip,
    ::testing::Values(ClipCase{"betweenSamples", {0, 3, 1, -1, -3}, 4, 2.5},
                      ClipCase{"lastSampleOnTheGround", {0, 2, 0}, 3, 2.0},
                      // The sample on the ground starts the last descent:
                      // the landing is a copy of it, one sample later.
                      ClipCase{"onTheGroundThenBelow", {0, 2, 0, -1, -2}, 4, 2.0},
                      ClipCase{"straightDown", {0, -1, -2}, 2, 0.0},
                      ClipCase{"dipsAndRisesAgain", {0, 2, -1, 1, -1, -3}, 5, 3.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipTrajectory, LeavesASingleSampleAndRejectsAFlightStillInTheAir)
{
    FlightRecord one = rampRecord({5.0});
    ClipTrajectory(one);
    EXPECT_EQ(one.nPts, 1);
    EXPECT_EQ(one.z, std::vector<double>{5.0});

    FlightRecord rising = rampRecord({0.0, 1.0, 2.0});
    EXPECT_OWN_ERROR(ClipTrajectory(rising), "ClipTrajectory: Trajectory did not pass through ground plane");
}

}  // namespace
