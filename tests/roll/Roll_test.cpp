#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "roll/Roll.h"
#include "testing/expectReport.h"

namespace {

using namespace arcwell::roll;

constexpr double radius = 0.02137435991221653;        // m
constexpr double rollingMass = 0.0641507205536404;    // kg, m + I/R²
constexpr double resistance = 0.1076627449423932 / 3;  // N, at green speed 3

using Row = RollRecord::Row RollRecord::*;

// Samples i in [first, last) of one phase; within a phase x and ty are
// quadratic in t and xd and tyd linear, so the three samples nearest a border
// give the phase's value at the border exactly, up to rounding.
double valueAt(const RollRecord& r, Row f, int first, int last, double tb)
{
    const bool fromEnd = std::fabs(r.t[last - 1] - tb) < std::fabs(r.t[first] - tb);
    const int s = fromEnd ? last - 3 : first;
    double sum = 0.0;
    for (int j = s; j < s + 3; ++j) {
        double weight = 1.0;
        for (int k = s; k < s + 3; ++k) {
            if (k != j) {
                weight *= (tb - r.t[k]) / (r.t[j] - r.t[k]);
            }
        }
        sum += weight * (r.*f)[j];
    }
    return sum;
}

// Both phases meet at tb: neither the position nor the speed nor the angle
// nor the spin jumps. The two-phase fits stand at most a sample spacing from
// the border, so rounding grows by a factor of about ten at most.
void expectContinuousAt(const RollRecord& r, int split, double tb)
{
    for (const Row f : {&RollRecord::x, &RollRecord::xd, &RollRecord::ty, &RollRecord::tyd}) {
        const double before = valueAt(r, f, 0, split, tb);
        const double after = valueAt(r, f, split, r.width(), tb);
        EXPECT_NEAR(before, after, 1e-10 * (1.0 + std::fabs(before)));
    }
}

int firstAfter(const RollRecord& r, double t)
{
    int i = 0;
    while (i < r.width() && !(r.t[i] > t)) {
        ++i;
    }
    return i;
}

// Rolling without sliding: the contact point stands still, and the distance
// rolled is the radius times the angle turned. Metres and m/s of order one,
// rounded a few times.
void expectRollsFrom(const RollRecord& r, int first)
{
    for (int i = first; i < r.width(); ++i) {
        EXPECT_NEAR(r.xd[i], radius * r.tyd[i], 1e-12) << i;
        EXPECT_NEAR(r.x[i] - r.x[first], radius * (r.ty[i] - r.ty[first]), 1e-12) << i;
    }
}

TEST(Roll, AlreadyRollingOnlySlowsDown)
{
    RollRecord r;
    Roll(2, 2 / radius, 0.4, 3, 9.8, r);
    ASSERT_EQ(r.nPts, 100.0);
    EXPECT_NEAR(r.tSlide, 0.0, 1e-15);
    EXPECT_NEAR(r.xSlide, 0.0, 1e-15);
    // The resistance alone stops the rolling mass: F t = m_e V, F x = m_e V²/2.
    EXPECT_NEAR(r.tRoll, 2 * rollingMass / resistance, 1e-12);
    EXPECT_NEAR(r.xRoll, 2 * 2 * rollingMass / (2 * resistance), 1e-12);
    EXPECT_NEAR(r.tRoll, 3.58, 0.005);  // stated to three digits
    EXPECT_NEAR(r.t[99], r.tRoll, 1e-12);
    EXPECT_NEAR(r.xd[99], 0.0, 1e-12);
    EXPECT_NEAR(r.tyd[99], 0.0, 1e-10);
    expectRollsFrom(r, 0);
}

TEST(Roll, SlidesUntilRollingThenRollsToRest)
{
    RollRecord r;
    Roll(2, 0, 0.4, 3, 9.8, r);
    ASSERT_EQ(r.nPts, 100.0);
    // Values stated to three digits.
    EXPECT_NEAR(r.tSlide, 0.137, 0.0005);
    EXPECT_NEAR(r.xSlide, 0.230, 0.0005);
    EXPECT_NEAR(r.xdSlide, 1.36, 0.005);
    EXPECT_NEAR(r.tydSlide, r.xdSlide / radius, 1e-12);
    EXPECT_NEAR(r.tRoll, 2.42, 0.005);
    EXPECT_NEAR(r.xRoll, 1.64, 0.005);
    EXPECT_NEAR(r.x[99], r.xSlide + r.xRoll, 1e-12);
    EXPECT_NEAR(r.x[99], 1.87, 0.005);
    EXPECT_NEAR(r.xd[99], 0.0, 1e-12);

    const int rolling = firstAfter(r, r.tSlide);
    ASSERT_GE(rolling, 3);
    expectContinuousAt(r, rolling, r.tSlide);
    EXPECT_NEAR(valueAt(r, &RollRecord::x, rolling, 100, r.tSlide), r.xSlide, 1e-10);
    EXPECT_NEAR(valueAt(r, &RollRecord::xd, rolling, 100, r.tSlide), r.xdSlide, 1e-10);
    expectRollsFrom(r, rolling);
    for (int i = 0; i < rolling; ++i) {
        EXPECT_GT(r.xd[i], radius * r.tyd[i]) << "still sliding at " << i;
    }
}

TEST(Roll, SpinInPlaceWithoutResistanceEndsWhenSlidingEnds)
{
    RollRecord r;
    Roll(0, 50, 0.4, 3, 9.8, r);
    ASSERT_EQ(r.nPts, 2.0);
    EXPECT_EQ(r.tRoll, 0.0);
    EXPECT_EQ(r.t[0], 0.0);
    EXPECT_EQ(r.t[1], r.tSlide);
    // Values stated to three digits.
    EXPECT_NEAR(r.t[1], 0.0774, 0.00005);
    EXPECT_NEAR(r.xd[1], 0.304, 0.0005);
    EXPECT_NEAR(r.tyd[1], 14.2, 0.05);
    EXPECT_NEAR(r.xd[1], radius * r.tyd[1], 1e-12);
    EXPECT_EQ(r.xd[1], r.xdSlide);
}

TEST(Roll, NoMotionNoSpin)
{
    RollRecord r;
    r.x[50] = 1.0;  // a previous roll's sample must not survive
    Roll(0, 0, 0.4, 3, 9.8, r);
    ASSERT_EQ(r.nPts, 2.0);
    for (const Row f : {&RollRecord::t, &RollRecord::x, &RollRecord::xd, &RollRecord::xdd,
                        &RollRecord::ty, &RollRecord::tyd, &RollRecord::tydd}) {
        EXPECT_EQ((r.*f)[0], 0.0);
        EXPECT_EQ((r.*f)[1], 0.0);
    }
    EXPECT_EQ(r.x[50], 0.0);
}

// Strong back spin: the ball stops while it still slides, slides back, and
// rolls back to rest behind its start.
TEST(Roll, BackSpinStopsAndReverses)
{
    RollRecord r;
    Roll(1, -500, 0.5, 3, 9.8, r);
    ASSERT_EQ(r.nPts, 100.0);
    EXPECT_LT(r.xSlide, 0.0);
    EXPECT_LT(r.xRoll, 0.0);
    EXPECT_NEAR(r.x[99], r.xSlide + r.xRoll, 1e-12);
    EXPECT_NEAR(r.xd[99], 0.0, 1e-12);

    // Forward slide while xd > 0; it stops at t1, where the line of xd meets 0.
    int back = 0;
    while (r.xd[back] > 0.0) {
        ++back;
    }
    ASSERT_GE(back, 3);
    const double t1 = r.t[0] - r.xd[0] * (r.t[1] - r.t[0]) / (r.xd[1] - r.xd[0]);
    ASSERT_GT(t1, r.t[back - 1]);
    ASSERT_LE(t1, r.t[back]);
    const int rolling = firstAfter(r, r.tSlide);
    ASSERT_GE(rolling - back, 3);

    // x is largest at the stop.
    const auto top = std::max_element(r.x.begin(), r.x.begin() + 100) - r.x.begin();
    EXPECT_TRUE(top == back - 1 || top == back);

    // Each border joins its two phases; the backward slide lies between them.
    for (const Row f : {&RollRecord::x, &RollRecord::xd, &RollRecord::ty, &RollRecord::tyd}) {
        const double before = valueAt(r, f, 0, back, t1);
        const double after = valueAt(r, f, back, rolling, t1);
        EXPECT_NEAR(before, after, 1e-10 * (1.0 + std::fabs(before)));
    }
    EXPECT_NEAR(valueAt(r, &RollRecord::xd, back, rolling, t1), 0.0, 1e-10);
    for (const Row f : {&RollRecord::x, &RollRecord::xd, &RollRecord::ty, &RollRecord::tyd}) {
        const double before = valueAt(r, f, back, rolling, r.tSlide);
        const double after = valueAt(r, f, rolling, 100, r.tSlide);
        EXPECT_NEAR(before, after, 1e-10 * (1.0 + std::fabs(before)));
    }
    EXPECT_NEAR(valueAt(r, &RollRecord::x, rolling, 100, r.tSlide), r.xSlide, 1e-10);
    expectRollsFrom(r, rolling);
}

TEST(Roll, GreenSpeedMustBePositive)
{
    RollRecord r;
    EXPECT_OWN_ERROR(Roll(2, 0, 0.4, 0, 9.8, r), "Roll: stimpR<=0 || stimpL<=0");
    EXPECT_OWN_ERROR(Roll(2, 0, 0.4, -1, 9.8, r), "Roll: stimpR<=0 || stimpL<=0");
    // NaN is not "<= 0": no report, the NaN runs into the samples.
    Roll(2, 0, 0.4, std::numeric_limits<double>::quiet_NaN(), 9.8, r);
    EXPECT_TRUE(std::isnan(r.x[99]));
}

}  // namespace

// Nothing of a previous roll survives, in any row: a record written over a
// dirty one equals one written over a fresh one, to the bit. Asked for its
// start alone (`whole` 1), the roll writes the same times and positions of
// every sample and the same start, in every kind of roll: forward, reversing,
// without resistance (two samples).
TEST(Roll, WritesEveryRowItIsAskedForOverAnyOldRecord)
{
    const std::vector<Row> rows = {
        &RollRecord::t,   &RollRecord::x,   &RollRecord::y,    &RollRecord::z,    &RollRecord::xd,
        &RollRecord::yd,  &RollRecord::zd,  &RollRecord::xdd,  &RollRecord::ydd,  &RollRecord::zdd,
        &RollRecord::tx,  &RollRecord::ty,  &RollRecord::tz,   &RollRecord::txd,  &RollRecord::tyd,
        &RollRecord::tzd, &RollRecord::txdd, &RollRecord::tydd, &RollRecord::tzdd, &RollRecord::spd,
        &RollRecord::spn};
    const auto bits = [](double value) {
        std::uint64_t b;
        std::memcpy(&b, &value, sizeof b);
        return b;
    };
    struct Case {
        double V, W, mu, stimp;
    };
    for (const Case c : {Case{3, 50, 0.4, 3}, Case{1, -500, 0.5, 3}, Case{0, 50, 0.4, 3},
                         Case{0, 0, 0.4, 3}}) {
        SCOPED_TRACE(testing::Message() << "V " << c.V << ", W " << c.W);
        RollRecord fresh;
        Roll(c.V, c.W, c.mu, c.stimp, 9.8, fresh);
        RollRecord dirty;
        RollRecord start;
        for (const Row row : rows) {
            (dirty.*row).fill(std::numeric_limits<double>::quiet_NaN());
            (start.*row).fill(std::numeric_limits<double>::quiet_NaN());
        }
        Roll(c.V, c.W, c.mu, c.stimp, 9.8, dirty);
        Roll(c.V, c.W, c.mu, c.stimp, 9.8, start, 1);
        EXPECT_EQ(bits(start.nPts), bits(fresh.nPts));
        EXPECT_EQ(bits(start.xSlide + start.tSlide + start.xRoll + start.tRoll),
                  bits(fresh.xSlide + fresh.tSlide + fresh.xRoll + fresh.tRoll));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RollRecord::Row& want = fresh.*rows[r];
            const RollRecord::Row& got = dirty.*rows[r];
            const RollRecord::Row& started = start.*rows[r];
            const bool everySample = r < 4;  // t and the positions
            for (std::size_t i = 0; i < want.size(); ++i) {
                ASSERT_EQ(bits(got[i]), bits(want[i])) << "row " << r << ", sample " << i;
                if (everySample || i == 0) {
                    ASSERT_EQ(bits(started[i]), bits(want[i])) << "row " << r << ", sample " << i;
                }
            }
        }
    }
}
