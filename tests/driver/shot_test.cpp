// Whole shots through the core on synthetic tables (independent of the tuning
// of the shipped data), each case chosen to reach one path of the sequence.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "driver/requireFiniteShot.h"
#include "driver/simulateShot.h"
#include "driver/startPath.h"
#include "testing/expectReport.h"
#include "testing/standardDay.h"
#include "testing/syntheticTables.h"

namespace {

using namespace arcwell;
using driver::ShotInputs;
using driver::ShotOutcome;
using driver::ShotResult;

ShotInputs launch(double mph, double launchDeg, double backSpinRpm)
{
    return arcwell::testing::standardDay(mph, launchDeg, backSpinRpm);
}

ShotInputs tourDriver() { return launch(167.0, 10.9, 2686.0); }

ShotResult simulate(const ShotInputs& in, const tables::GroundRow& ground = arcwell::testing::firmFairway())
{
    return driver::simulateShot(driver::GetSettings(in.altFt, in.latDeg, in.angDeg), in, ground,
                                arcwell::testing::syntheticAeroTable(), {0.0, 0.0, 0.0});
}

tables::GroundRow ground(double c1, double c2, double c3, double len, double xisofac = 1.0)
{
    return {c1, c2, c3, len, 0.4, 3.0, xisofac};
}

// Samples where a hop or the roll starts: each repeats the time of the landing
// before it.
std::vector<std::size_t> joinPoints(const driver::PathRecord& path)
{
    std::vector<std::size_t> joins;
    for (std::size_t k = 1; k < path.t.size(); ++k) {
        if (path.t[k] == path.t[k - 1]) {
            joins.push_back(k);
        }
    }
    return joins;
}

double greatest(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double m = v[from];
    for (std::size_t k = from; k < to; ++k) {
        m = std::fmax(m, v[k]);
    }
    return m;
}

TEST(Shot, EveryArrayHasOneElementPerSample)
{
    const auto shot = simulate(tourDriver());
    ASSERT_EQ(shot.outcome, ShotOutcome::completed);
    for (const auto array : driver::PathRecord::arrays) {
        EXPECT_EQ((shot.path.*array).size(), static_cast<std::size_t>(shot.path.nPts));
    }
    EXPECT_EQ(shot.summary.endIdx, shot.path.nPts);
}

TEST(Shot, HopsStartWhereTheLastFlightLanded)
{
    const auto shot = simulate(tourDriver());
    const auto& p = shot.path;
    const auto joins = joinPoints(p);
    // one join per hop and one for the roll
    ASSERT_EQ(joins.size(), static_cast<std::size_t>(shot.summary.nHops) + 1);
    ASSERT_GE(shot.summary.nHops, 2);
    EXPECT_EQ(joins.front(), static_cast<std::size_t>(shot.summary.landIdx));
    for (const std::size_t k : joins) {
        EXPECT_EQ(p.x[k], p.x[k - 1]);
        EXPECT_EQ(p.y[k], p.y[k - 1]);
        EXPECT_EQ(p.z[k], p.z[k - 1]);
    }
    // The first hop ends where the second landing is; its length is measured there.
    const std::size_t iLand2 = joins[1];
    EXPECT_DOUBLE_EQ(shot.summary.hop1Dist, p.x[iLand2 - 1] - p.x[joins[0] - 1]);
}

TEST(Shot, WithoutAHopThePathIsTheLaunchFlightAndTheRoll)
{
    // Almost no horizontal damping and a dead layer: the ball skids out flat.
    const auto shot = simulate(launch(120.0, 16.3, 7097.0), ground(1e10, 1e10, 1e10, 0.01, 0.01));
    ASSERT_EQ(shot.outcome, ShotOutcome::completed);
    EXPECT_EQ(shot.summary.nHops, 0.0);
    EXPECT_EQ(shot.summary.hop1Dist, 0.0);
    EXPECT_EQ(shot.summary.bounceDist, 0.0);
    EXPECT_EQ(shot.path.nPts, static_cast<std::int32_t>(shot.summary.landIdx) + 100);
}

TEST(Shot, ALivelyGroundStopsAfterTheNinthImpact)
{
    // Without damping every impact would allow another hop.
    const auto shot = simulate(tourDriver(), ground(1e10, 0.0, 0.0, 0.01));
    EXPECT_EQ(shot.summary.nHops, 8.0);
    EXPECT_EQ(joinPoints(shot.path).size(), 9u);  // eight hops and the roll
}

TEST(Shot, AHopBelowTheHeightLimitIsStillFlownAndLandedOn)
{
    const auto shot = simulate(tourDriver(), ground(1e10, 4e7, 2e7, 0.01));
    const auto joins = joinPoints(shot.path);
    ASSERT_EQ(shot.summary.nHops, 2.0);
    ASSERT_EQ(joins.size(), 3u);
    // The second hop rose less than 0.083 ft, which ended the loop after its impact.
    const double secondHopApexM = greatest(shot.path.z, joins[1], joins[2]) / yardsPerMetre;
    EXPECT_LE(secondHopApexM, 0.025298707632284808);
    EXPECT_GT(shot.path.t[joins[2]], shot.path.t[joins[1]]);
}

TEST(Shot, ABallThatPlugsCompletesWithoutTheElevationsFromTheLanding)
{
    // A chip into ground with no resistance: the ball sinks to rest in the
    // first impact, so the roll has two samples and fewer than 30 samples
    // follow the apex.
    const auto shot = simulate(launch(20.0, 20.0, 3000.0), ground(0.0, 0.0, 0.0, 0.0));
    ASSERT_EQ(shot.outcome, ShotOutcome::completed);
    EXPECT_EQ(shot.summary.k1, 1.0);
    EXPECT_EQ(shot.path.nPts, static_cast<std::int32_t>(shot.summary.landIdx) + 2);
    EXPECT_TRUE(std::isnan(shot.summary.elevFromLandY));
    EXPECT_TRUE(std::isnan(shot.summary.elevFromLandX));
    const double* field = &shot.summary.k1;
    for (int k = 0; k < 37; ++k) {
        if (field + k == &shot.summary.elevFromLandY || field + k == &shot.summary.elevFromLandX ||
            field + k == &shot.summary.apexRatio085) {
            continue;  // the ratio is apex over z085, which a short flight leaves 0
        }
        EXPECT_TRUE(std::isfinite(field[k])) << "summary field " << k + 1;
    }
}

struct Side {
    const char* name;
    double sideAngDeg;
    double sideSpinRpm;
    int expectedSign;  // of the offline values, right positive
};

class SideSigns : public ::testing::TestWithParam<Side> {};

TEST_P(SideSigns, RightIsPositiveOfflineAndNegativeY)
{
    auto in = tourDriver();
    in.sideAngDeg = GetParam().sideAngDeg;
    in.sideSpinRpm = GetParam().sideSpinRpm;
    const auto s = simulate(in).summary;
    const int sign = GetParam().expectedSign;
    if (sign == 0) {
        EXPECT_EQ(s.carryOff, 0.0);
        EXPECT_EQ(s.totalOff, 0.0);
        EXPECT_EQ(s.y085, 0.0);
    } else {
        EXPECT_GT(s.carryOff * sign, 0.0);
        EXPECT_GT(s.totalOff * sign, 0.0);
        EXPECT_LT(s.y085 * sign, 0.0);
    }
    EXPECT_GE(s.landAng, 0.0);
    // back spin is reported positive; side spin adds to the total spin rate
    EXPECT_NEAR(s.launchSpin, std::hypot(2686.0, in.sideSpinRpm), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shot, SideSigns,
                         ::testing::Values(Side{"straight", 0.0, 0.0, 0},
                                           Side{"pushedRight", 4.0, 0.0, 1},
                                           Side{"pulledLeft", -4.0, 0.0, -1},
                                           Side{"fade", 0.0, 800.0, 1},
                                           Side{"draw", 0.0, -800.0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shot, RollSamplesCarryNoAerodynamics)
{
    const auto shot = simulate(tourDriver());
    const auto& p = shot.path;
    for (std::size_t k = p.t.size() - 100; k < p.t.size(); ++k) {
        for (const auto array : {&driver::PathRecord::cl, &driver::PathRecord::cd,
                                 &driver::PathRecord::cm, &driver::PathRecord::srp,
                                 &driver::PathRecord::re, &driver::PathRecord::elev}) {
            EXPECT_EQ((p.*array)[k], 0.0);
        }
        EXPECT_EQ(p.spdRel[k], p.spd[k]);
        EXPECT_EQ(p.z[k], p.z[p.t.size() - 100]);
    }
}

TEST(Shot, OutOfRangeLeavesEverythingEmpty)
{
    const auto shot = simulate(launch(200.0, 10.0, 2500.0));
    EXPECT_EQ(shot.outcome, ShotOutcome::outOfRange);
    EXPECT_EQ(shot.summary.k1, 0.0);
    EXPECT_TRUE(shot.path.t.empty());
}

// The golden shots, pinned to the bit, are in golden_test.cpp.

// Inputs the front ends refuse, given to the core directly: each ends in a
// report, never a hang or a completed shot.
TEST(ShotFailure, AWindThatCollapsesTheStepRunsIntoTheStepLimit)
{
    const ShotInputs in = tourDriver();
    const double mps = 5e6 * 0.4470454360725027;  // 5e6 mph
    EXPECT_REPORT_IN(driver::simulateShot(driver::GetSettings(0.0, 40.0, 0.0), in,
                                          arcwell::testing::firmFairway(),
                                          arcwell::testing::syntheticAeroTable(), {-mps, 0.0, 0.0}),
                     "The flight integration did not end within its limit of 100000 steps.",
                     "awTrajectory");
}

TEST(ShotFailure, ANonFiniteValueInACompletedShotIsReported)
{
    driver::ShotInputs in = tourDriver();
    driver::ShotSummary summary = simulate(in).summary;
    driver::PathRecord path = simulate(in).path;
    EXPECT_NO_THROW(driver::requireFiniteShot(summary, path));

    // The documented ratios may be undefined ...
    summary.apexAngRatio = std::numeric_limits<double>::infinity();
    summary.apexRatio085 = std::numeric_limits<double>::infinity();
    summary.elevFromLandX = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NO_THROW(driver::requireFiniteShot(summary, path));
    // ... nothing else.
    summary.landSpin = std::numeric_limits<double>::infinity();
    EXPECT_REPORT_IN(driver::requireFiniteShot(summary, path),
                     "The shot ended with a value that is not finite: summary field landSpin.",
                     "requireFiniteShot");
    summary.landSpin = 0.0;
    path.spn[3] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_REPORT_IN(driver::requireFiniteShot(summary, path),
                     "The shot ended with a value that is not finite: path array spn, sample 4.",
                     "requireFiniteShot");
}

}  // namespace
