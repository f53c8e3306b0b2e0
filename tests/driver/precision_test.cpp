// Whole shots at the three precisions on the shipped tables: fast against
// exact (what users have had) and against reference (the converged answer),
// on hard shots and on random ones over every surface; and the reference
// against itself refined.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "driver/selectGroundRow.h"
#include "driver/simulateShot.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"
#include "tables/awReadAeroTableIX.h"
#include "testing/standardDay.h"

namespace {

using namespace arcwell;
using bounce::ImpactPrecision;

struct Shipped {
    Shipped()
    {
        tables::FileTable files;
        const std::string data = ARCWELL_DATA_DIR;
        aero = tables::awReadAeroTableIX(files, data + "/aero.bin").tableX;
        ground = tables::ReadGroundTable(files, data + "/grnd.bin");
    }
    tables::AeroTable aero;
    tables::GroundTable ground;
};

const Shipped& shipped()
{
    static const Shipped s;
    return s;
}

struct Shot {
    double mph, launchDeg, backRpm, sideRpm;
    int surface;
};

struct Three {
    driver::ShotSummary exact, fast, reference;
};

Three simulateThree(const Shot& shot)
{
    const driver::ShotInputs in =
        arcwell::testing::standardDay(shot.mph, shot.launchDeg, shot.backRpm, shot.sideRpm);
    const driver::Settings settings = driver::GetSettings(in.altFt, in.latDeg, in.angDeg);
    const tables::GroundRow row = driver::selectGroundRow(shipped().ground, shot.surface);
    flight::AeroTableLookup lookup(shipped().aero);
    driver::ShotWorkspace workspace;
    const auto run = [&](ImpactPrecision precision) {
        const driver::ShotResult r =
            driver::simulateShot(settings, in, row, lookup, {0.0, 0.0, 0.0}, workspace, precision);
        EXPECT_EQ(r.outcome, driver::ShotOutcome::completed);
        return r.summary;
    };
    return {run(ImpactPrecision::exact), run(ImpactPrecision::fast), run(ImpactPrecision::reference)};
}

// The properties every shot keeps:
// - fast's carry is within 0.02 yd of the reference's: both locate the
//   landing on the integrator's interpolant, fast at its tolerance of 1e-6
//   (on the calibrated tables a high launch lands up to 0.015 yd from the
//   reference), the reference at 1e-10;
// - the hop count is the reference's: both hold the grip with the friction
//   that holds it, and where exact parts from them it is its at-rest test
//   passing under one sign of a chattering friction, or a threshold;
// - the rest point and roll are within 0.05 yd of the reference's (fast is
//   converged to about 0.02 yd), and, where exact hops as the reference
//   does, no farther from it than exact's plus 0.015 yd (fast's carry error).
void expectFastHolds(const Shot& shot, const Three& r)
{
    SCOPED_TRACE(::testing::Message() << shot.mph << " mph, " << shot.launchDeg << " deg, "
                                    << shot.backRpm << " rpm back, " << shot.sideRpm
                                    << " rpm side, surface " << shot.surface);
    EXPECT_NEAR(r.fast.carryDist, r.reference.carryDist, 0.02);
    EXPECT_NEAR(r.fast.carryOff, r.reference.carryOff, 0.02);
    EXPECT_EQ(r.fast.nHops, r.reference.nHops) << "exact " << r.exact.nHops;
    for (const auto field : {&driver::ShotSummary::totalDist, &driver::ShotSummary::totalOff,
                             &driver::ShotSummary::rollDist}) {
        EXPECT_NEAR(r.fast.*field, r.reference.*field, 0.05);
        if (r.reference.nHops == r.exact.nHops) {
            EXPECT_LE(std::fabs(r.fast.*field - r.reference.*field),
                      std::fabs(r.exact.*field - r.reference.*field) + 0.015);
        }
    }
}

// Shots where an easy case hides a hard one.
TEST(Precision, HardShots)
{
    const Shot shots[] = {
        {167.0, 10.9, 2686.0, 0.0, 5},      // the driver on the firm fairway
        {102.0, 24.2, 9304.0, 0.0, 2},      // a wedge on a tournament green: checks
        {80.0, 30.0, 10000.0, 0.0, 3},      // full spin on a club green: spins back
        {120.0, 16.3, 7097.0, 1500.0, 7},   // a 7 iron curving into the rough
        {60.0, 35.0, 8000.0, -800.0, 8},    // plugged in the bunker
        {150.0, 2.0, 1500.0, 0.0, 8},       // thin, skimming into the bunker
        {40.0, 0.5, 600.0, 0.0, 5},         // grazing: lands at a few degrees
        {190.0, 0.0, 500.0, 2000.0, 6},     // a low screamer onto the fringe
        {90.276, 5.290, 7480.3, -1360.7, 4},  // low and spinning onto the soft fairway: many short hops
        {188.3, 3.68, 4866.0, 0.0, 7},      // low and fast into the rough: rebounds near the 1 degree threshold
        {46.2, 19.25, 6568.0, 0.0, 7},      // a pitch into the rough
        {157.197, 45.753, 9484.8, 983.6, 4},  // steep onto the soft fairway: nearly stops in the ground
        {138.853, 40.237, 7392.0, -388.1, 7}, // steep into the rough: the soil stops pushing before the ball is out
    };
    for (const Shot& shot : shots) {
        expectFastHolds(shot, simulateThree(shot));
    }
}

// The reference is converged: its impacts and flights at a tenth of its
// tolerance give the same hops and the same rest point to a thousandth of a
// yard, on the shots where the fixed RK4 steps of the former reference
// decided differently at each step (steep landings on the soft fairway and
// the rough, a low spinning iron) and on the driver.
TEST(Precision, TheReferenceIsConverged)
{
    const Shot shots[] = {
        {167.0, 10.9, 2686.0, 0.0, 5},
        {173.931, 49.217, 5364.6, 53.3, 4},
        {95.870, 23.011, 7535.7, 525.7, 4},
        {181.160, 48.937, 6044.9, 685.5, 6},
        {80.280, 41.289, 4508.0, -1867.9, 4},
        {46.995, 22.805, 4530.3, -767.7, 8},
    };
    flight::AeroTableLookup lookup(shipped().aero);
    driver::ShotWorkspace own;
    driver::ShotWorkspace finer;
    finer.refinement.impacts.tolerance = 1e-11;
    finer.refinement.flightTolerance = 1e-11;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.mph);
        const driver::ShotInputs in =
            arcwell::testing::standardDay(shot.mph, shot.launchDeg, shot.backRpm, shot.sideRpm);
        const driver::Settings settings = driver::GetSettings(in.altFt, in.latDeg, in.angDeg);
        const tables::GroundRow row = driver::selectGroundRow(shipped().ground, shot.surface);
        const auto run = [&](driver::ShotWorkspace& workspace) {
            return driver::simulateShot(settings, in, row, lookup, {0.0, 0.0, 0.0}, workspace,
                                        ImpactPrecision::reference)
                .summary;
        };
        const driver::ShotSummary a = run(own);
        const driver::ShotSummary b = run(finer);
        EXPECT_EQ(a.nHops, b.nHops);
        EXPECT_NEAR(a.carryDist, b.carryDist, 1e-3);
        EXPECT_NEAR(a.totalDist, b.totalDist, 1e-3);
        EXPECT_NEAR(a.totalOff, b.totalOff, 1e-3);
    }
}

// Launch conditions over the whole playable range, every shipped surface in turn.
TEST(Precision, RandomShotsOnEverySurface)
{
    std::mt19937_64 rng(19);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    const tables::GroundTable& ground = shipped().ground;
    for (int k = 0; k < 120; ++k) {
        const Shot shot{uniform(20.0, 190.0), uniform(0.0, 50.0), uniform(500.0, 10000.0),
                        uniform(-2000.0, 2000.0),
                        static_cast<int>(ground.id.values[static_cast<std::size_t>(k % ground.id.count)])};
        expectFastHolds(shot, simulateThree(shot));
    }
}

// Beyond the playable range (launch below the horizontal, top spin, spin to
// the limits, wind to 40 mph): whatever exact completes, fast and reference
// complete, fast with a carry within what exact's cut between its samples
// leaves, and within 0.05 yd of the reference's. Totals are not
// compared here: on these shots exact itself is off the reference by up to a
// few yards at hop thresholds.
TEST(Precision, EveryShotExactCompletesFastCompletes)
{
    std::mt19937_64 rng(1919);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    const tables::GroundTable& ground = shipped().ground;
    flight::AeroTableLookup lookup(shipped().aero);
    driver::ShotWorkspace workspace;
    for (int k = 0; k < 300; ++k) {
        // the draws in the order they always were: speed, launch, direction, spins
        const double mph = uniform(5.0, 200.0);
        const double launchDeg = uniform(-10.0, 89.0);
        const double sideAngDeg = uniform(-30.0, 30.0);
        const double backSpinRpm = uniform(-11000.0, 11000.0);
        driver::ShotInputs in = arcwell::testing::standardDay(mph, launchDeg, backSpinRpm,
                                                              uniform(-11000.0, 11000.0));
        in.sideAngDeg = sideAngDeg;
        const double windSpeed = uniform(0.0, 18.0);
        const double windAngle = uniform(0.0, 6.283185307179586);
        const Vec3 wind{windSpeed * std::cos(windAngle), windSpeed * std::sin(windAngle), 0.0};
        const double id = ground.id.values[static_cast<std::size_t>(k % ground.id.count)];
        const tables::GroundRow row = driver::selectGroundRow(ground, id);
        const driver::Settings settings = driver::GetSettings(in.altFt, in.latDeg, in.angDeg);
        const driver::ShotResult exact =
            driver::simulateShot(settings, in, row, lookup, wind, workspace, ImpactPrecision::exact);
        if (exact.outcome != driver::ShotOutcome::completed) {
            continue;
        }
        const driver::ShotResult fast =
            driver::simulateShot(settings, in, row, lookup, wind, workspace, ImpactPrecision::fast);
        ASSERT_EQ(fast.outcome, driver::ShotOutcome::completed) << "shot " << k;
        EXPECT_NEAR(fast.summary.carryDist, exact.summary.carryDist, 1.0) << "shot " << k;
        const driver::ShotResult reference = driver::simulateShot(settings, in, row, lookup, wind,
                                                                  workspace, ImpactPrecision::reference);
        ASSERT_EQ(reference.outcome, driver::ShotOutcome::completed) << "shot " << k;
        EXPECT_NEAR(reference.summary.carryDist, fast.summary.carryDist, 0.05) << "shot " << k;
    }
}

}  // namespace
