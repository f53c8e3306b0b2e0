// Whole shots at the three impact precisions on the shipped tables: fast
// against exact (what users have had) and against reference (the converged
// answer), on hard shots and on random ones over every surface.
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
// - fast's carry is within 0.04 yd of the reference's: both locate the
//   landing on the integrator's interpolant, fast with steps as large as its
//   tolerance allows, the reference with the C entry point's small ones (on
//   the calibrated tables the very high launches land farthest from the
//   reference: 174 mph at 49 deg with 6,362 rpm 0.036 yd, 163 mph at 45 deg
//   with 7,336 rpm 0.020 yd);
// - the hop count is the reference's, except
//   - at a hop threshold, where the reference parts from exact as well;
//   - where a steep landing ends, in exact and reference, at an instant the
//     at-rest test passes only because their friction flips sign from step to
//     step; fast, which holds the grip instead, lets the ball bounce out in
//     hops of a few millimetres, and the rest point moves by under 0.05 yd;
// - with the reference's hops, the rest point and roll are within 0.05 yd of
//   the reference's (fast is converged to about 0.01 yd, exact to about
//   0.1 yd), and no farther from it than exact's plus 0.04 yd (the
//   reference's own error at its step, and fast's carry error).
void expectFastHolds(const Shot& shot, const Three& r)
{
    SCOPED_TRACE(::testing::Message() << shot.mph << " mph, " << shot.launchDeg << " deg, "
                                    << shot.backRpm << " rpm back, " << shot.sideRpm
                                    << " rpm side, surface " << shot.surface);
    EXPECT_NEAR(r.fast.carryDist, r.reference.carryDist, 0.04);
    EXPECT_NEAR(r.fast.carryOff, r.reference.carryOff, 0.04);
    if (r.fast.nHops != r.reference.nHops) {
        const bool threshold = r.exact.nHops != r.reference.nHops;
        const bool tinyHops = std::fabs(r.fast.totalDist - r.reference.totalDist) <= 0.05 &&
                              std::fabs(r.fast.totalOff - r.reference.totalOff) <= 0.05;
        EXPECT_TRUE(threshold || tinyHops) << "hops exact " << r.exact.nHops << ", fast "
                                           << r.fast.nHops << ", reference " << r.reference.nHops;
        return;
    }
    if (r.reference.nHops != r.exact.nHops) {
        return;  // exact parts from both at a threshold
    }
    for (const auto field : {&driver::ShotSummary::totalDist, &driver::ShotSummary::totalOff,
                             &driver::ShotSummary::rollDist}) {
        EXPECT_NEAR(r.fast.*field, r.reference.*field, 0.05);
        EXPECT_LE(std::fabs(r.fast.*field - r.reference.*field),
                  std::fabs(r.exact.*field - r.reference.*field) + 0.04);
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
// the limits, wind to 40 mph): whatever exact completes, fast completes, with
// a carry within what exact's cut between its samples leaves. Totals are not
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
    }
}

}  // namespace
