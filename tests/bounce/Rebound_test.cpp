#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include "bounce/Rebound.h"
#include "bounce/ReboundEqns.h"
#include "bounce/ReboundLastSample.h"
#include "bounce/odeRK4.h"
#include "runtime/nonFiniteMath.h"
#include "testing/bitEq.h"
#include "testing/expectReport.h"

namespace {

using arcwell::testing::BitEq;

using namespace arcwell::bounce;
using arcwell::tables::GroundRow;

constexpr double radius = 0.02137435991221653;  // m

// A firm fairway, per unit of ball mass: the first landing of a drive sinks
// about 6 mm and comes back up at under half its normal speed.
GroundRow fairway(double layerDepth = 0.01, double layerDamping = 4e6)
{
    return {1e10, layerDamping, 2e7, layerDepth, 0.4, 3.0, 1.0};
}

void expectEverySize(const BounceRecord& r, std::size_t n)
{
    ASSERT_EQ(r.nPts, static_cast<double>(n));
    for (const auto array : BounceRecord::arrays) {
        EXPECT_EQ((r.*array).size(), n);
    }
}

std::size_t last(const BounceRecord& r) { return r.t.size() - 1; }

struct MirrorCase {
    const char* name;
    double vx, vy, wz;
};

// Leaving, too slow or too grazing: no contact, the velocity is mirrored at the
// ground and the spin kept. The record held a full bounce before, and must be
// cut to the one sample.
TEST(Rebound, NoContactMirrorsTheVelocity)
{
    const MirrorCase cases[] = {
        {"moving away from the ground", 20, -1, 30},
        {"slower than 0.1 m/s", 0.05, 0.05, 30},
        {"flatter than 0.1 degree", 30, 0.01, 30},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        BounceRecord r;
        Rebound(20, 10, -200, fairway(), r);
        ASSERT_GT(r.nPts, 1.0);
        Rebound(c.vx, c.vy, c.wz, fairway(), r);
        expectEverySize(r, 1);
        EXPECT_EQ(r.xd[0], c.vx);
        EXPECT_EQ(r.yd[0], -c.vy);
        EXPECT_EQ(r.tzd[0], c.wz);
        EXPECT_EQ(r.spd[0], std::sqrt(c.vx * c.vx + c.vy * c.vy));
        EXPECT_EQ(r.ang[0], std::atan2(-c.vy, c.vx));
        for (const auto zero : {&BounceRecord::t, &BounceRecord::x, &BounceRecord::y,
                                &BounceRecord::xdd, &BounceRecord::ydd, &BounceRecord::tz,
                                &BounceRecord::tzdd, &BounceRecord::fx, &BounceRecord::fy}) {
            EXPECT_EQ((r.*zero)[0], 0.0);
        }
    }
}

TEST(Rebound, NormalImpactOnADeepLayerLeavesTheGround)
{
    const double vy = 5.0;
    BounceRecord r;
    Rebound(0, vy, 0, fairway(0.1), r);
    const std::size_t n = r.t.size();
    expectEverySize(r, n);
    ASSERT_GT(n, 2u);

    // Out of the ground and moving away: the step that ended the contact.
    EXPECT_LT(r.y[last(r)], 0.0);
    EXPECT_LT(r.yd[last(r)], 0.0);
    EXPECT_GE(r.y[last(r) - 1], 0.0);
    EXPECT_LT(-r.yd[last(r)], vy);
    EXPECT_LT(*std::max_element(r.y.begin(), r.y.end()), radius);

    // n - 1 steps, each time the previous one plus the step.
    double t = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(r.t[i], t) << i;
        t += 1e-05;
    }
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_LE(r.fy[i], 0.0) << i;
        // Straight down without spin: nothing to drive the ball sideways.
        EXPECT_EQ(r.xd[i], 0.0) << i;
        EXPECT_EQ(r.fx[i], 0.0) << i;
    }
}

// The first landing of a drive: friction slows the ball along the ground and
// turns its back spin towards rolling.
TEST(Rebound, FrictionTurnsBackSpinTowardsRolling)
{
    const double vx = 23.64, vy = 18.47, wz = -251.3;
    BounceRecord r;
    Rebound(vx, vy, wz, fairway(), r);
    const std::size_t end = last(r);
    EXPECT_LT(r.y[end], 0.0);
    EXPECT_LT(r.yd[end], 0.0);
    EXPECT_GT(r.xd[end], 0.0);
    EXPECT_LT(r.xd[end], vx);
    EXPECT_GT(r.tzd[end], wz);
    EXPECT_GT(r.tzd[end], 0.0);
    EXPECT_GT(-r.yd[end], 0.3 * vy);
    EXPECT_LT(-r.yd[end], 0.5 * vy);
}

// With no soil at all the ball keeps its velocity and sinks until it is a
// radius below the surface, where it counts as stopped.
TEST(Rebound, NoGroundEndsAtRest)
{
    BounceRecord r;
    Rebound(3, 5, 10, GroundRow{}, r);
    const std::size_t end = last(r);
    expectEverySize(r, end + 1);
    EXPECT_GT(r.y[end], radius);
    EXPECT_LE(r.y[end - 1], radius);
    for (const auto zero : {&BounceRecord::xd, &BounceRecord::yd, &BounceRecord::tzd,
                            &BounceRecord::spd, &BounceRecord::ang}) {
        EXPECT_EQ((r.*zero)[end], 0.0);
    }
    EXPECT_EQ(r.xd[end - 1], 3.0);
    EXPECT_EQ(r.yd[end - 1], 5.0);
    EXPECT_EQ(r.tzd[end - 1], 10.0);
    EXPECT_EQ(r.fy[end - 1], 0.0);
}

// The layer's damping takes energy out of the impact: the more of it, the
// slower the ball leaves, and never faster than it came.
TEST(Rebound, LayerDampingLowersTheRebound)
{
    const double vy = 10.0;
    double previous = 1.0;
    for (const double damping : {1e6, 3e6, 1e7}) {
        SCOPED_TRACE(damping);
        BounceRecord r;
        Rebound(0, vy, 0, fairway(0.01, damping), r);
        ASSERT_LT(r.y[last(r)], 0.0);
        ASSERT_LT(r.yd[last(r)], 0.0);
        const double ratio = -r.yd[last(r)] / vy;
        EXPECT_LT(ratio, previous);
        previous = ratio;
    }
}

TEST(Rebound, Errors)
{
    BounceRecord r;
    GroundRow nanLayer = fairway();
    nanLayer.len = std::numeric_limits<double>::quiet_NaN();
    EXPECT_OWN_ERROR(Rebound(20, 10, 0, nanLayer, r), "ReboundEqns: Unexpected case.");
    // A negative layer depth puts the surface more than a diameter below the
    // base, past where the section of the ball exists.
    EXPECT_REPORT(Rebound(20, 10, 0, fairway(-0.05), r),
                  "Domain error. To compute complex results from real x, use 'sqrt(complex(x))'.",
                  "sqrt", 13);
}

// Creeping into soil that offers no resistance: 0.2 mm/s would take 100 s to
// sink a radius, and the contact time limit is hours. The bound on simulated
// contact ends it with a report naming its line, both for the full record and
// for the shot's lean path.
TEST(Rebound, ACreepingContactEndsAtTheContactLimit)
{
    const char* message =
        "The bounce integration did not end within its limit of 10 s of simulated time.";
    BounceRecord r;
    EXPECT_REPORT_IN(Rebound(0.1, 0.0002, 0, GroundRow{}, r), message, "odeRK4");
    EXPECT_REPORT_IN(ReboundLastSample(0.1, 0.0002, 0, GroundRow{}), message, "odeRK4");
}

// The bound mends only what never ends: every impact on every shipped ground
// (data/ground.csv) and on the test grounds here, from a graze to a plunge at
// 35 m/s with or without spin, ends within a tenth of it (the longest take
// well under 0.1 s).
TEST(Rebound, EveryImpactOnTheGroundsEndsFarWithinTheContactLimit)
{
    GroundRow creeping = fairway();
    creeping.c1 = 1e6;
    const GroundRow grounds[] = {
        {3.275e+09, 2.819e+06, 9.365e+06, 0.00497, 1, 2.1336, 1},     // tee
        {5.318e+09, 3.879e+06, 9.127e+06, 0.004108, 0.25, 3.6576, 2},  // tournament green
        {3.275e+09, 2.819e+06, 9.365e+06, 0.00497, 0.27, 2.7432, 1.25},  // club green
        {1.052e+09, 1.549e+06, 7.813e+05, 0.005284, 1, 1.2192, 1},     // soft fairway
        {2.15e+09, 2.136e+06, 9.599e+06, 0.005865, 1, 2.1336, 1},      // firm fairway
        {2.351e+09, 2.46e+06, 1.627e+06, 0.004474, 0.6, 1.524, 1.2},   // fringe
        {7.483e+08, 1.362e+06, 8.175e+05, 0.005076, 1, 0.4572, 0.4},   // rough
        {6.157e+07, 1.117e+06, 3.351e+06, 0.03, 0.6, 0.1524, 3},       // bunker
        // the test grounds of the impact tests
        fairway(), fairway(0.1), fairway(0.004, 1e6), creeping,
        {4.421e9, 3.585e6, 1.792e7, 0.008, 0.25, 3.6576, 1.4},  // a green
        {1e10, 1e10, 1e10, 0.01, 0.4, 3.0, 0.01}, {1e10, 0.0, 0.0, 0.01, 0.4, 3.0, 1.0},
    };
    double longest = 0.0;
    for (const GroundRow& ground : grounds) {
        for (const double vx : {0.0, 5.0, 15.0, 30.0}) {
            for (const double vy : {0.5, 2.0, 8.0, 20.0, 35.0}) {
                for (const double wz : {-600.0, 0.0, 600.0}) {
                    const ReboundLast last = ReboundLastSample(vx, vy, wz, ground);
                    longest = std::max(longest, (last.nPts - 1) * rk4::step);
                }
            }
        }
    }
    EXPECT_LT(longest * 10.0, rk4::longestContact) << longest << " s";
    std::cout << "longest contact " << longest << " s\n";
}

struct BorderCase {
    const char* name;
    double layer;
    double depth;
};

// On each border between two force regimes the neighbouring formulas must
// agree: compare one ulp of depth below and above the border.
TEST(ReboundEqns, SoilForceIsContinuousAcrossCaseBorders)
{
    const BorderCase borders[] = {
        {"thin layer: base reached", 0.01, 0.01},
        {"thin layer: centre at the surface", 0.01, radius},
        {"thin layer: centre through the layer", 0.01, radius + 0.01},
        {"deep layer: centre at the surface", 0.03, radius},
        {"deep layer: base reached", 0.03, 0.03},
        {"deep layer: centre through the layer", 0.03, radius + 0.03},
    };
    for (const BorderCase& b : borders) {
        SCOPED_TRACE(b.name);
        // Distinct layer and base damping and a horizontal factor, so that
        // swapping any two of them shows.
        const ReboundParameters p{radius, 0.00018128640392026568, 0.4, 1e10, 4e6, 2e7, b.layer,
                                  0.5, 20.0};
        const double below = std::nextafter(b.depth, 0.0);
        const double above = std::nextafter(b.depth, 1.0);
        const ReboundRates lower = ReboundEqns({0, 3, below, 2, 0, 0, 0, 0}, p);
        const ReboundRates upper = ReboundEqns({0, 3, above, 2, 0, 0, 0, 0}, p);
        // One ulp of depth (1e-18 m) changes the force by ~1e-15 of itself; a
        // wrong area or coefficient changes it by percent.
        for (const int i : {6, 7}) {
            EXPECT_NEAR(lower.d[i], upper.d[i], 1e-12 * std::fabs(upper.d[i])) << "force " << i;
            EXPECT_LT(upper.d[i], 0.0) << "force " << i;
        }
    }
}

struct LastSampleCase {
    const char* name;
    double vx, vy, wz;
    GroundRow ground;
};

// The shot reads only the last sample of a bounce and takes it from
// ReboundLastSample, which builds no record: it must be that sample exactly,
// through every way an impact can end.
TEST(ReboundLastSample, IsTheLastSampleOfTheRecord)
{
    GroundRow creeping = fairway();
    creeping.c1 = 1e6;
    const LastSampleCase cases[] = {
        {"drive on a fairway", 23.6, 18.5, -250.0, fairway()},
        {"long, slow contact", 1.0, 0.3, 0.0, creeping},
        {"sinks to rest: no ground", 3.0, 5.0, 10.0, GroundRow{}},
        {"deep layer", 0.0, 5.0, 0.0, fairway(0.1)},
        {"base reached", 20.0, 30.0, 300.0, fairway(0.004, 1e6)},
        {"no contact: leaving", 20.0, -1.0, 30.0, fairway()},
        {"no contact: grazing", 30.0, 0.01, 30.0, fairway()},
    };
    for (const LastSampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        BounceRecord r;
        Rebound(c.vx, c.vy, c.wz, c.ground, r);
        const ReboundLast last = ReboundLastSample(c.vx, c.vy, c.wz, c.ground);
        const std::size_t m = static_cast<std::size_t>(r.nPts) - 1;
        EXPECT_EQ(last.nPts, r.nPts);
        EXPECT_TRUE(BitEq(last.xd, r.xd[m]));
        EXPECT_TRUE(BitEq(last.yd, r.yd[m]));
        EXPECT_TRUE(BitEq(last.tzd, r.tzd[m]));
    }
}

}  // namespace
