#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <ostream>
#include <string>
#include <vector>

#include "driver/interp1_work.h"
#include "driver/summarizeShot.h"
#include "testing/expectReport.h"

namespace {

using arcwell::driver::interp1_work;
using arcwell::driver::LandingIndices;
using arcwell::driver::PathRecord;
using arcwell::driver::ShotSummary;
using arcwell::driver::summarizeShot;
using arcwell::roll::RollRecord;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double mphPerMps = 2.2369090909090907;
constexpr double degPerRad = 57.29577951308232;
constexpr double rpmPerRadps = 9.549296585513721;
constexpr double ballRadius = 0.02137435991221653;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

PathRecord zeroPath(int samples)
{
    PathRecord path;
    path.nPts = samples;
    for (const auto row : PathRecord::arrays) {
        (path.*row).assign(static_cast<std::size_t>(samples), 0.0);
    }
    return path;
}

struct ShotShape {
    int launchSamples = 61;  // 0.05 s apart; the apex a third of the way
    bool hops = false;       // two hops of 5 samples each
    int rollSamples = 40;
};

struct Shot {
    PathRecord path;
    LandingIndices landings;
    RollRecord roll;

    // Sample i (from 1) of a row, for the checks.
    double at(std::vector<double> PathRecord::*row, int i) const
    {
        return (path.*row)[static_cast<std::size_t>(i - 1)];
    }
    double& set(std::vector<double> PathRecord::*row, int i)
    {
        return (path.*row)[static_cast<std::size_t>(i - 1)];
    }
    std::int32_t rollStart() const { return landings.iLast + 1; }
};

// A shot to the right of the target line (y falls), launched at 0.2 rad with
// back spin, landing moving along (3, -4)/5, optionally hopping twice along
// that direction, then rolling 8 yd downrange from 5 m/s.
Shot syntheticShot(ShotShape shape = {})
{
    const int launch = shape.launchSamples;
    const int hopSamples = shape.hops ? 10 : 0;
    const int n = launch + hopSamples + shape.rollSamples;
    Shot shot{zeroPath(n), {}, {}};
    const int apexSample = (launch - 1) / 3;
    const double apexTime = 0.05 * apexSample;
    const double landTime = 0.05 * (launch - 1);

    for (int i = 0; i < launch; ++i) {
        const double t = 0.05 * i;
        const double fromApex =
            t <= apexTime ? (t - apexTime) / apexTime : (t - apexTime) / (landTime - apexTime);
        shot.set(&PathRecord::t, i + 1) = t;
        shot.set(&PathRecord::x, i + 1) = 50.0 * t;
        shot.set(&PathRecord::y, i + 1) = -2.0 * t;
        shot.set(&PathRecord::z, i + 1) = 10.0 * (1.0 - fromApex * fromApex);
        shot.set(&PathRecord::xd, i + 1) = 40.0;
        shot.set(&PathRecord::yd, i + 1) = -1.6;
        shot.set(&PathRecord::spd, i + 1) = 45.0;
        shot.set(&PathRecord::spn, i + 1) = 300.0;
        shot.set(&PathRecord::tyd, i + 1) = -300.0;
    }
    shot.set(&PathRecord::elev, 1) = 0.2;
    shot.set(&PathRecord::elev, launch) = -0.7;
    shot.set(&PathRecord::xd, launch) = 3.0;
    shot.set(&PathRecord::yd, launch) = -4.0;

    shot.landings = {launch, launch, launch, 1};
    int last = launch;
    if (shape.hops) {
        // Each hop's first sample repeats the landing before it.
        const double legs[2][2] = {{6.0, -8.0}, {3.0, -4.0}};
        for (const auto& leg : legs) {
            const double x0 = shot.at(&PathRecord::x, last);
            const double y0 = shot.at(&PathRecord::y, last);
            const double t0 = shot.at(&PathRecord::t, last);
            for (int j = 0; j < 5; ++j) {
                const int i = last + 1 + j;
                shot.set(&PathRecord::t, i) = t0 + 0.1 * j;
                shot.set(&PathRecord::x, i) = x0 + leg[0] * j / 4.0;
                shot.set(&PathRecord::y, i) = y0 + leg[1] * j / 4.0;
                shot.set(&PathRecord::z, i) = j * (4 - j) * 0.1;
                shot.set(&PathRecord::xd, i) = 3.0;
                shot.set(&PathRecord::yd, i) = -4.0;
            }
            last += 5;
        }
        shot.landings = {launch, launch + 5, last, 3};
    }

    const double x0 = shot.at(&PathRecord::x, last);
    const double y0 = shot.at(&PathRecord::y, last);
    const double t0 = shot.at(&PathRecord::t, last);
    for (int j = 0; j < shape.rollSamples; ++j) {
        const int i = last + 1 + j;
        shot.set(&PathRecord::t, i) = t0 + 0.1 * j;
        shot.set(&PathRecord::x, i) = x0 + 8.0 * j / (shape.rollSamples - 1);
        shot.set(&PathRecord::y, i) = y0;
        shot.set(&PathRecord::xd, i) = j == 0 ? 5.0 : 1.0;
        shot.set(&PathRecord::spd, i) = 1.0;
        shot.set(&PathRecord::spn, i) = 1.0;
        shot.set(&PathRecord::tyd, i) = 1.0;
    }
    shot.set(&PathRecord::spn, last + 1) = 5.0 / ballRadius;
    shot.set(&PathRecord::tyd, last + 1) = 5.0 / ballRadius;
    shot.roll.nPts = shape.rollSamples;
    shot.roll.xSlide = 0.5;
    return shot;
}

std::array<double, 37> fieldsOf(const ShotSummary& s)
{
    static_assert(sizeof(ShotSummary) == 37 * sizeof(double));
    std::array<double, 37> fields;
    std::memcpy(fields.data(), &s, sizeof s);
    return fields;
}

TEST(SummaryShot, FieldsOfAShotWithoutHops)
{
    const Shot shot = syntheticShot();
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    const int l1 = 61;
    const int n = 101;
    const int rs = 62;
    const int apex = 21;

    EXPECT_EQ(s.k1, 1.0);
    EXPECT_EQ(s.launchSpd, 45.0 * mphPerMps);
    EXPECT_EQ(s.launchAng, 0.2 * degPerRad);
    EXPECT_EQ(s.launchSpin, 300.0 * rpmPerRadps);  // back spin counts positive
    EXPECT_EQ(s.totalDist, shot.at(&PathRecord::x, n));
    EXPECT_EQ(s.carryDist, shot.at(&PathRecord::x, l1));
    EXPECT_EQ(s.apexHt, 10.0);
    EXPECT_EQ(s.landAng, 0.7 * degPerRad);  // a descending landing is reported positive
    // To the right of the target line is positive.
    EXPECT_EQ(s.carryOff, -shot.at(&PathRecord::y, l1));
    EXPECT_GT(s.carryOff, 0.0);
    EXPECT_EQ(s.totalOff, -shot.at(&PathRecord::y, n));
    EXPECT_EQ(s.landIdx, l1);
    EXPECT_EQ(s.endIdx, n);
    EXPECT_EQ(s.landSpd, 45.0 * mphPerMps);
    EXPECT_EQ(s.landSpin, 300.0 * rpmPerRadps);
    EXPECT_EQ(s.landTime, shot.at(&PathRecord::t, l1));
    EXPECT_EQ(s.nHops, 0.0);
    EXPECT_EQ(bits(s.hop1Dist), 0u);
    EXPECT_EQ(bits(s.bounceDist), 0u);
    EXPECT_EQ(s.rollSpd, mphPerMps * 5.0);  // read at the roll's first sample, not the landing
    EXPECT_EQ(s.rollSpin, -1.0 * (5.0 / ballRadius) * rpmPerRadps);
    EXPECT_EQ(s.rollSpinNoSlip, rpmPerRadps * (-5.0 / ballRadius));
    EXPECT_EQ(s.slideX, 0.5);
    EXPECT_EQ(s.rollDist, shot.at(&PathRecord::x, n) - shot.at(&PathRecord::x, rs));
    EXPECT_EQ(s.apexX, shot.at(&PathRecord::x, apex));
    EXPECT_EQ(s.apexAng, degPerRad * std::atan(10.0 / shot.at(&PathRecord::x, apex)));

    // At 0.85 s over the launch flight alone: the whole time row repeats the
    // landing time at each join and would be refused as not monotonic.
    const std::span<const double> times(shot.path.t.data(), l1);
    EXPECT_EQ(s.z085, interp1_work(times, std::span<const double>(shot.path.z.data(), l1)));
    EXPECT_EQ(s.y085, interp1_work(times, std::span<const double>(shot.path.y.data(), l1)));
    EXPECT_EQ(s.x085, interp1_work(times, std::span<const double>(shot.path.x.data(), l1)));
    // Position and lateral part are linear in time: only rounding separates
    // the interpolation from the line.
    EXPECT_NEAR(s.x085, 42.5, 1e-12);
    EXPECT_NEAR(s.y085, -1.7, 1e-12);  // left is positive, not inverted here

    // 30 samples after the apex (sample 51), seen from the first landing.
    const double z51 = shot.at(&PathRecord::z, 51);
    EXPECT_EQ(s.elevFromLandY,
              std::atan(z51 / std::fabs(shot.at(&PathRecord::y, 51) - shot.at(&PathRecord::y, l1))) *
                  180.0 / 3.141592653589793);
    EXPECT_EQ(s.elevFromLandX,
              std::atan(z51 / std::fabs(shot.at(&PathRecord::x, 51) - shot.at(&PathRecord::x, l1))) *
                  180.0 / 3.141592653589793);

    // Fields formed from other fields.
    EXPECT_EQ(s.apexAngRatio, s.apexAng / s.launchAng);
    EXPECT_EQ(s.runDist, s.totalDist - s.carryDist);
    EXPECT_EQ(s.apexRatio085, s.apexHt / s.z085);
    EXPECT_EQ(s.totalEst, 79.1 - 1.6 * s.landAng + s.carryDist);

    EXPECT_EQ(s.k34, 1.0);
    EXPECT_EQ(s.grndId, 5.0);
    EXPECT_EQ(s.k36, 90.0);
}

TEST(SummaryShot, HopsAreMeasuredAlongTheLandingDirection)
{
    const Shot shot = syntheticShot({.hops = true});
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    EXPECT_EQ(s.nHops, 2.0);
    // The unit direction (0.6, -0.8) is made of rounded quotients.
    EXPECT_DOUBLE_EQ(s.hop1Dist, 10.0);
    EXPECT_DOUBLE_EQ(s.bounceDist, 15.0);
    EXPECT_EQ(s.rollSpd, mphPerMps * 5.0);
    EXPECT_EQ(s.rollDist, shot.at(&PathRecord::x, 111) - shot.at(&PathRecord::x, 72));
}

// The direction's length comes from a scaled sum of squares: no overflow or
// underflow at any magnitude, and its own rounding.
TEST(SummaryShot, LandingDirectionAtAnyMagnitude)
{
    for (const double scale : {1.0, 1e200, 1e-200}) {
        Shot shot = syntheticShot({.hops = true});
        shot.set(&PathRecord::xd, 61) = 3.0 * scale;
        shot.set(&PathRecord::yd, 61) = -4.0 * scale;
        const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
        EXPECT_DOUBLE_EQ(s.hop1Dist, 10.0) << "scale " << scale;
    }

    // With a hop of one yard downrange, hop1Dist is the direction's x part.
    Shot shot = syntheticShot({.hops = true});
    shot.set(&PathRecord::xd, 61) = 1.0;
    shot.set(&PathRecord::yd, 61) = 5.0;
    shot.set(&PathRecord::x, 66) = shot.at(&PathRecord::x, 61) + 1.0;
    shot.set(&PathRecord::y, 66) = shot.at(&PathRecord::y, 61);
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    // 1 / (5 sqrt(1 + 0.2 * 0.2)); dividing by sqrt(1 + 25) instead gives
    // 0.19611613513818404.
    EXPECT_EQ(bits(s.hop1Dist), bits(0.19611613513818402));
}

TEST(SummaryShot, BallAtRestWhenTheRollStartsRollsDownrange)
{
    Shot shot = syntheticShot();
    shot.set(&PathRecord::xd, 62) = 0.0;
    shot.set(&PathRecord::yd, 62) = 0.0;
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    EXPECT_EQ(bits(s.rollSpd), bits(0.0));
    EXPECT_EQ(bits(s.rollSpinNoSlip), bits(-0.0));
    EXPECT_EQ(s.slideX, shot.roll.xSlide);  // direction (1, 0, 0)
    EXPECT_EQ(s.rollDist, shot.at(&PathRecord::x, 101) - shot.at(&PathRecord::x, 62));
}

TEST(SummaryShot, LandingBefore085ReportsTheRestPosition)
{
    Shot shot = syntheticShot();
    for (double& t : shot.path.t) {
        t *= 0.25;  // lands at 0.75 s
    }
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    EXPECT_EQ(bits(s.z085), bits(0.0));
    EXPECT_EQ(s.y085, shot.path.y.back());
    EXPECT_EQ(s.x085, shot.path.x.back());
    EXPECT_EQ(s.apexRatio085, inf);
}

// A two-sample roll after a short flight leaves fewer than 30 samples after the
// apex: the two elevations from the landing are undefined, nothing else is.
TEST(SummaryShot, ShortTailAfterTheApexLeavesOnlyTheLandingElevationsUndefined)
{
    const Shot shot = syntheticShot({.launchSamples = 31, .rollSamples = 2});
    ASSERT_GT(11 + 30, shot.path.nPts);
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    EXPECT_TRUE(std::isnan(s.elevFromLandY));
    EXPECT_TRUE(std::isnan(s.elevFromLandX));
    const std::array<double, 37> fields = fieldsOf(s);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 31 && i != 32) {
            EXPECT_TRUE(std::isfinite(fields[i])) << "field " << i + 1;
        }
    }
}

TEST(SummaryShot, PathWithoutHeightsIsRefused)
{
    Shot shot = syntheticShot();
    shot.path.z.clear();
    EXPECT_REPORT(summarizeShot(shot.path, shot.landings, shot.roll),
                  "If the working dimension of MAX or MIN is variable in length, it must not "
                  "have zero length at runtime.",
                  "unaryMinOrMax", 134);
}

// A product with a fixed axis is a full dot product: an infinite component
// times 0 still turns the result into NaN.
TEST(SummaryShot, ProductsWithTheAxesKeepNonFiniteComponents)
{
    Shot toTheSide = syntheticShot();
    toTheSide.path.y.back() = inf;
    const ShotSummary a = summarizeShot(toTheSide.path, toTheSide.landings, toTheSide.roll);
    EXPECT_TRUE(std::isnan(a.totalDist));
    EXPECT_EQ(a.totalOff, -inf);

    Shot downrange = syntheticShot();
    downrange.path.x.back() = inf;
    const ShotSummary b = summarizeShot(downrange.path, downrange.landings, downrange.roll);
    EXPECT_EQ(b.totalDist, inf);
    EXPECT_TRUE(std::isnan(b.totalOff));
}

struct SignCase {
    const char* name;
    double xd, txd, tyd, tzd;
    double speedSign, spinSign;
    friend void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }
};

class SummarySigns : public ::testing::TestWithParam<SignCase> {};

TEST_P(SummarySigns, OfLaunchSpeedAndSpin)
{
    const SignCase& c = GetParam();
    Shot shot = syntheticShot();
    shot.set(&PathRecord::xd, 1) = c.xd;
    shot.set(&PathRecord::txd, 1) = c.txd;
    shot.set(&PathRecord::tyd, 1) = c.tyd;
    shot.set(&PathRecord::tzd, 1) = c.tzd;
    shot.set(&PathRecord::spn, 1) = 2.0;
    const ShotSummary s = summarizeShot(shot.path, shot.landings, shot.roll);
    EXPECT_EQ(s.launchSpd, c.speedSign * 45.0 * mphPerMps);
    EXPECT_EQ(bits(s.launchSpin), bits(c.spinSign * 2.0 * rpmPerRadps));
}

// Spin about y decides, then about z, then about x; none at all gives -0.
INSTANTIATE_TEST_SUITE_P(
    Summary, SummarySigns,
    ::testing::Values(SignCase{"backSpin", 1.0, 5.0, -1.0, 5.0, 1.0, 1.0},
                      SignCase{"topSpin", 1.0, -5.0, 1.0, -5.0, 1.0, -1.0},
                      SignCase{"sideSpinLeft", 1.0, -5.0, 0.0, 1.0, 1.0, -1.0},
                      SignCase{"sideSpinRight", 1.0, 5.0, 0.0, -1.0, 1.0, 1.0},
                      SignCase{"nanPassesToTheNext", 1.0, 0.0, nan, -1.0, 1.0, 1.0},
                      SignCase{"aboutXOnly", 1.0, 1.0, 0.0, 0.0, 1.0, -1.0},
                      SignCase{"aboutXOnlyNegative", 1.0, -1.0, 0.0, 0.0, 1.0, 1.0},
                      SignCase{"noSpin", 1.0, 0.0, -0.0, 0.0, 1.0, -0.0},
                      SignCase{"movingBack", -1.0, 0.0, -1.0, 0.0, -1.0, 1.0},
                      SignCase{"negativeZeroIsForward", -0.0, 0.0, -1.0, 0.0, 1.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ApexCase {
    const char* name;
    std::vector<double> z;
    double height;
    int index;
    friend void PrintTo(const ApexCase& c, std::ostream* os) { *os << c.name; }
};

class SummaryApex : public ::testing::TestWithParam<ApexCase> {};

TEST_P(SummaryApex, IsTheFirstGreatestHeight)
{
    const ApexCase& c = GetParam();
    const int n = static_cast<int>(c.z.size());
    PathRecord path = zeroPath(n);
    path.z = c.z;
    for (int i = 0; i < n; ++i) {
        path.x[static_cast<std::size_t>(i)] = i + 1.0;  // apexX reveals the index
    }
    RollRecord roll;
    roll.nPts = n;  // the roll starts at sample 1
    const ShotSummary s = summarizeShot(path, {1, 1, 1, 1}, roll);
    if (std::isnan(c.height)) {
        EXPECT_TRUE(std::isnan(s.apexHt));
    } else {
        EXPECT_EQ(s.apexHt, c.height);
    }
    EXPECT_EQ(s.apexX, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Summary, SummaryApex,
    ::testing::Values(ApexCase{"single", {3.0}, 3.0, 1},
                      ApexCase{"pairRising", {1.0, 2.0}, 2.0, 2},
                      ApexCase{"pairTieKeepsFirst", {2.0, 2.0}, 2.0, 1},
                      ApexCase{"pairFirstNaN", {nan, 1.0}, 1.0, 2},
                      ApexCase{"pairSecondNaN", {1.0, nan}, 1.0, 1},
                      ApexCase{"pairBothNaN", {nan, nan}, nan, 1},
                      ApexCase{"tieKeepsFirst", {0.0, 5.0, 5.0, 1.0}, 5.0, 2},
                      ApexCase{"leadingNaNSkipped", {nan, 1.0, 3.0, nan, 2.0}, 3.0, 3},
                      ApexCase{"laterNaNSkipped", {0.0, nan, -1.0}, 0.0, 1},
                      ApexCase{"allNaN", {nan, nan, nan}, nan, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
