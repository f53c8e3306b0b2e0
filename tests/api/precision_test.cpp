// The precision setting of the C++ API: fast by default; exact to the bit the
// C entry point's; the others reach the core.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace {

TEST(Precision, FastByDefaultAndBothConvergeOnTheReference)
{
    EXPECT_EQ(arcwell::Conditions{}.precision, arcwell::Precision::fast);
    EXPECT_EQ(arcwell::ShotInput{}.precision, arcwell::Precision::fast);
    const arcwell::Tables tables(std::string(ARCWELL_SHIPPED_DATA));
    const arcwell::Launch drive{167.0, 10.9, 0.0, 2686.0, 0.0};
    arcwell::Simulator simulator(tables);
    arcwell::Conditions c;
    c.precision = arcwell::Precision::exact;
    const arcwell::Shot exact = simulator.simulate(drive, c);
    c.precision = arcwell::Precision::fast;
    const arcwell::Shot fast = simulator.simulate(drive, c);
    c.precision = arcwell::Precision::reference;
    const arcwell::Shot reference = arcwell::simulate(drive, c, tables);
    EXPECT_NEAR(fast.summary.carryDist, reference.summary.carryDist, 0.01);
    EXPECT_NEAR(exact.summary.carryDist, reference.summary.carryDist, 0.05);
    EXPECT_NE(fast.summary.totalDist, exact.summary.totalDist);
    EXPECT_NEAR(fast.summary.totalDist, reference.summary.totalDist, 0.01);
    EXPECT_NEAR(exact.summary.totalDist, reference.summary.totalDist, 0.05);
}

// A hop whose steps the located integration shrinks to its bound (a ball
// driven into the ground with a 177 mph gale behind it, within the model's
// limits) is flown on the capped steps instead: the shot completes, as it
// does in exact, rather than failing at the fast precision alone, and lands
// where exact's does but for its other impacts.
TEST(Precision, FastFinishesAFlightItsOwnStepsCannot)
{
    const arcwell::Tables tables(std::string(ARCWELL_SHIPPED_DATA));
    arcwell::ShotInput driven;
    driven.ballSpeed = 102.0;
    driven.launch = -63.0;
    driven.direction = 0.36;
    driven.backSpin = 2891.0;
    driven.windSpeed = 177.0;
    driven.windFrom = 180.0;
    driven.precision = arcwell::Precision::exact;
    const arcwell::Result exact = arcwell::simulate(driven, tables);
    driven.precision = arcwell::Precision::fast;
    const arcwell::Result fast = arcwell::simulate(driven, tables);
    EXPECT_NEAR(fast.total, exact.total, 2.0);
}

}  // namespace

namespace {

// A caller that wants no path gets the summary of the shot with one, to the
// bit, at every precision; over random shots on every surface, wind included,
// so that hops, rolls and the apex lookahead all land in the summary.
TEST(PathOutput, WithoutThePathTheSummaryIsTheSame)
{
    const arcwell::Tables tables(std::string(ARCWELL_SHIPPED_DATA));
    arcwell::Simulator simulator(tables);
    const std::vector<int> surfaces = tables.surfaces();
    std::mt19937_64 rng(25);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    for (int k = 0; k < 240; ++k) {
        const arcwell::Launch launch{uniform(20.0, 190.0), uniform(-5.0, 60.0),
                                     uniform(-10.0, 10.0), uniform(0.0, 10000.0),
                                     uniform(-2000.0, 2000.0)};
        arcwell::Conditions c;
        c.surface = surfaces[static_cast<std::size_t>(k) % surfaces.size()];
        c.windSpeed = k % 3 == 0 ? 0.0 : uniform(0.0, 20.0);
        c.windFrom = uniform(0.0, 360.0);
        c.precision = k % 3 == 0   ? arcwell::Precision::exact
                      : k % 3 == 1 ? arcwell::Precision::fast
                                   : arcwell::Precision::reference;
        const arcwell::Shot with = simulator.simulate(launch, c);
        const arcwell::Shot without = simulator.simulate(launch, c, arcwell::PathOutput::none);
        ASSERT_GT(with.path.size(), 0u);
        EXPECT_EQ(without.path.size(), 0u);
        EXPECT_EQ(std::memcmp(&with.summary, &without.summary, sizeof with.summary), 0)
            << "shot " << k;
        EXPECT_EQ(without.aeroAngle, with.aeroAngle);
    }
    arcwell::ShotInput input;
    input.ballSpeed = 150.0;
    input.launch = 12.0;
    input.backSpin = 3000.0;
    const arcwell::Result with = simulator.simulate(input);
    const arcwell::Result without = arcwell::simulate(input, tables, arcwell::PathOutput::none);
    EXPECT_EQ(without.total, with.total);
    EXPECT_EQ(without.hops, with.hops);
    EXPECT_EQ(without.apexHeight, with.apexHeight);  // the launch flight's, read off the path
    EXPECT_EQ(without.apexDistance, with.apexDistance);
    EXPECT_EQ(without.path.size(), 0u);
    EXPECT_EQ(without.raw.path.size(), 0u);
}

}  // namespace
