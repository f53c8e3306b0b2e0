#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "flight/GetClCdCm.h"
#include "flight/SettledLanding.h"
#include "flight/awTrajectory.h"
#include "testing/aeroTableFixture.h"
#include "testing/syntheticTables.h"

namespace {

using arcwell::flight::AeroModel;
using arcwell::flight::AeroTableLookup;
using arcwell::flight::FlightKind;
using arcwell::flight::FlightParameters;
using arcwell::flight::FlightState;
using arcwell::numeric::OdeSolution;
using arcwell::flight::SettledLanding;

constexpr double g = 9.80665;
constexpr double mu = 1.8e-5;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Sample {
    double z;   // m
    double zd;  // m/s
};

// Samples moving at 10 m/s downrange with 100 rad/s of back spin.
OdeSolution<12> samples(const std::vector<Sample>& path)
{
    OdeSolution<12> out;
    double t = 0.0;
    for (const Sample& s : path) {
        out.t.push_back(t);
        out.y.push_back({0.0, 10.0, 0.0, 0.0, s.z, s.zd, 0.0, 0.0, 0.0, -100.0, 0.0, 0.0});
        t += 0.02;
    }
    return out;
}

// The sample after which the test first answers true, -1 for never, asking
// after every sample as the integrator does.
int firstSettled(SettledLanding& settled, const std::vector<Sample>& path)
{
    const OdeSolution<12> all = samples(path);
    OdeSolution<12> so;
    for (std::size_t i = 0; i < all.size(); ++i) {
        so.t.push_back(all.t[i]);
        so.y.push_back(all.y[i]);
        if (settled(so)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct SequenceCase {
    const char* name;
    double rho;  // kg/m^3
    std::vector<Sample> path;
    int settledAt;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

// A hop: slow enough for lift never to reach gravity, so only the samples
// decide.
TEST_P(Sequences, StopsOnlyBelowTheGroundAfterACrossingWhileFalling)
{
    const SequenceCase& c = GetParam();
    const arcwell::tables::AeroTable unused;
    AeroTableLookup lookup(unused);
    const FlightParameters p =
        arcwell::flight::flightParameters(FlightKind::hop, {0.0, 0.0, 0.0}, c.rho, mu, g);
    SettledLanding settled(p, lookup);
    EXPECT_EQ(firstSettled(settled, c.path), c.settledAt);
}

INSTANTIATE_TEST_SUITE_P(
    SettledLanding, Sequences,
    ::testing::Values(
        SequenceCase{"throughTheGround", 1.2, {{0, 5}, {1, 0}, {-0.5, -10}, {-1, -11}}, 2},
        // A sample on the ground followed by a lower one would start the last
        // descent itself: never stop on it.
        SequenceCase{"onTheGroundThenBelow", 1.2, {{0, 5}, {1, 0}, {0, -10}, {-0.5, -11}}, 3},
        SequenceCase{"belowButRising", 1.2, {{0, 5}, {1, 0}, {-0.5, 2}, {-0.7, -1}}, 3},
        SequenceCase{"straightDown", 1.2, {{0, -5}, {-0.1, -6}}, 1},
        // Below the ground from the start: no crossing to land on.
        SequenceCase{"neverCrossed", 1.2, {{-1, -5}, {-2, -6}, {-3, -7}}, -1},
        SequenceCase{"stillInTheAir", 1.2, {{0, 5}, {1, 4}, {2, 3}}, -1},
        SequenceCase{"notANumber", 1.2, {{0, 5}, {1, 0}, {nan, -10}, {-1, nan}}, -1},
        // No air: the bounds rest on drag.
        SequenceCase{"noAir", 0.0, {{0, 5}, {1, 0}, {-0.5, -10}, {-1, -11}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Up and down through the ground, falling at 20 m/s: slow and spinning little
// enough for the synthetic table's lift to stay well below gravity.
std::vector<Sample> fallThrough() { return {{0.0, 14.0}, {20.0, 0.0}, {-0.1, -20.0}}; }

TEST(SettledLanding, TablesWithoutBoundsNeverStop)
{
    using arcwell::tables::AeroTable;
    const AeroTable good = arcwell::testing::syntheticAeroTable();
    AeroTable noDrag = good;
    noDrag.cd(3, 4) = 0.0;
    AeroTable unknownLift = good;
    unknownLift.cl(2, 7) = nan;
    AeroTable clampOutside = good;
    clampOutside.srpStarMax = 0.6;
    const std::pair<const char*, const AeroTable*> tables[] = {
        {"synthetic", &good},
        {"a drag coefficient of 0", &noDrag},
        {"a lift coefficient NaN", &unknownLift},
        {"a clamp outside the grid", &clampOutside},
    };
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        AeroTableLookup lookup(*table);
        arcwell::flight::LookupAeroTable(1e5, 0.1, lookup);  // validates the grids
        const FlightParameters p =
            arcwell::flight::flightParameters(FlightKind::launch, {0.0, 0.0, 0.0}, 1.2, mu, g);
        SettledLanding settled(p, lookup);
        const int expected = table == &good ? 2 : -1;
        EXPECT_EQ(firstSettled(settled, fallThrough()), expected);
    }
}

// The bound on lift must hold for every speed the ball can still reach and
// every spin rate up to its present one: sampled against the table's own
// coefficients over states of the whole domain, on the synthetic table and on
// one whose lift dips and then rises steeply over a wide column pair (the
// bound's peak inside a column pair, and a first column above the next).
TEST(SettledLanding, LiftBoundCoversTheTable)
{
    const arcwell::tables::AeroTable dipping = arcwell::testing::makeAeroTable(
        {0.0, 0.1, 0.2, 0.8}, {2e4, 1e5, 3e5},
        [](double s, double re) {
            const double dip = s < 0.05 ? 0.02 : (s < 0.5 ? 0.01 : 0.61);
            return dip * (1.0 + re / 3e6);
        },
        [](double s, double) { return 0.22 + 0.2 * s; }, 1000.0, 0.99);
    const std::pair<const char*, arcwell::tables::AeroTable> tables[] = {
        {"synthetic", arcwell::testing::syntheticAeroTable()},
        {"dipping", dipping},
    };
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        AeroTableLookup lookup(table);
        arcwell::flight::LookupAeroTable(1e5, 0.1, lookup);
        std::mt19937_64 rng(7);
        const auto uniform = [&rng](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        for (int k = 0; k < 300; ++k) {
            const double rho = uniform(0.7, 1.4);
            const FlightParameters p = arcwell::flight::flightParameters(
                FlightKind::launch, {0.0, 0.0, 0.0}, rho, mu, g);
            SettledLanding settled(p, lookup);
            const double V = uniform(1.0, 90.0);
            const double W = uniform(0.0, 1200.0);
            const double vb = settled.speedBound(V, uniform(0.0, 15.0));
            ASSERT_GE(vb, V);
            const double bound = settled.liftBound(vb, W);
            const double kf = 3.141592653589793 * rho * (p.r * p.r) / (p.m + p.m);
            for (int j = 0; j < 100; ++j) {
                const double v = uniform(0.1, vb);
                // Mostly at the present spin, where lift is greatest.
                const double w = j % 2 == 0 ? W : uniform(0.0, W);
                const auto c = arcwell::flight::GetClCdCm(AeroModel::table, lookup, 0.15, 0.2,
                                                          0.004, rho, mu, p.r, v, w);
                // The bound is evaluated with other roundings than the
                // lookup: a relative 1e-12 of slack.
                ASSERT_LE(kf * v * v * std::fabs(c.cl), bound * (1.0 + 1e-12))
                    << "V " << V << " W " << W << " v " << v << " w " << w;
            }
        }
    }
}

}  // namespace
