#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "roll/Global2Roll.h"
#include "roll/Roll.h"
#include "roll/Roll2Global.h"
#include "testing/expectReport.h"

namespace {

using arcwell::Mat3;
using arcwell::Vec3;
using namespace arcwell::roll;

// Expected values below are exact; the frame is built from rounded products
// and quotients of order-one numbers, so a few ulps separate them.
constexpr double roundoff = 1e-14;

Vec3 row(const Mat3& M, int r) { return {arcwell::at(M, r, 0), arcwell::at(M, r, 1), arcwell::at(M, r, 2)}; }

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], roundoff * (1.0 + std::fabs(expected[i])))
            << what << " component " << i;
    }
}

struct FrameCase {
    const char* name;
    Vec3 n, v, w;
    Vec3 xHat, yHat;
    double vx, wy;
};

TEST(Global2Roll, FrameAxesAndComponents)
{
    const std::vector<FrameCase> cases = {
        // The vertical part of the velocity and all spin but the cross-wise part drop out.
        {"3-4-5", {0, 0, 1}, {3, 4, -0.5}, {10, -20, 5}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, 5, -20},
        {"along x, rolling", {0, 0, 1}, {2, 0, 0}, {0, 93.6, 0}, {1, 0, 0}, {0, 1, 0}, 2, 93.6},
        {"vertical drop takes its direction from the spin", {0, 0, 1}, {0, 0, -1}, {0, 50, 0},
         {1, 0, 0}, {0, 1, 0}, 0, 50},
        {"vertical drop without spin", {0, 0, 1}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0},
        {"no velocity", {0, 0, 1}, {0, 0, 0}, {7, -3, 2}, {1, 0, 0}, {0, 1, 0}, 0, -3},
        {"normal of length 2", {0, 0, 2}, {3, 4, -0.5}, {10, -20, 5}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, 5, -20},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RollFrame f = Global2Roll(c.n, c.v, c.w);
        expectNear(row(f.M, 0), c.xHat, "x axis");
        expectNear(row(f.M, 1), c.yHat, "y axis");
        expectNear(row(f.M, 2), {0, 0, 1}, "z axis");
        EXPECT_NEAR(f.vx, c.vx, roundoff * (1.0 + std::fabs(c.vx)));
        EXPECT_NEAR(f.wy, c.wy, roundoff * (1.0 + std::fabs(c.wy)));
    }
}

TEST(Global2Roll, Errors)
{
    const char* degenerate = "Global2Roll: xMag<=0 || yMag<=0 || zMag<=0";
    EXPECT_OWN_ERROR(Global2Roll({0, 0, 1}, {0, 0, -1}, {0, 0, 30}), degenerate);
    EXPECT_OWN_ERROR(Global2Roll({0, 0, 0}, {3, 4, 0}, {0, 1, 0}), degenerate);
    // Exactly against a tilted normal the rounded cosine comes out above 1.
    EXPECT_REPORT(Global2Roll({1, 1, 1}, {-1, -1, -1}, {0, 1, 0}),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
}

// Distinct values in every rotated row, sample by sample.
RollRecord numbered(double nPts)
{
    RollRecord r;
    r.nPts = nPts;
    r.tSlide = 0.5;
    double value = 1.0;
    for (int i = 0; i < RollRecord::maxSamples; ++i) {
        for (auto* row : {&r.t, &r.x, &r.y, &r.z, &r.xd, &r.yd, &r.zd, &r.xdd, &r.ydd, &r.zdd,
                          &r.tx, &r.ty, &r.tz, &r.txd, &r.tyd, &r.tzd, &r.txdd, &r.tydd, &r.tzdd,
                          &r.spd, &r.spn}) {
            (*row)[i] = value;
            value += 1.0;
        }
    }
    return r;
}

TEST(Roll2Global, TurnsExactlyTheHeldSamples)
{
    // A quarter turn about z: (a, b, c) becomes (-b, a, c).
    const Mat3 quarter = arcwell::fromRows({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    const RollRecord before = numbered(2.0);
    RollRecord r = before;
    Roll2Global(quarter, r);

    using Row = RollRecord::Row RollRecord::*;
    const Row triples[][3] = {
        {&RollRecord::x, &RollRecord::y, &RollRecord::z},
        {&RollRecord::xd, &RollRecord::yd, &RollRecord::zd},
        {&RollRecord::xdd, &RollRecord::ydd, &RollRecord::zdd},
        {&RollRecord::tx, &RollRecord::ty, &RollRecord::tz},
        {&RollRecord::txd, &RollRecord::tyd, &RollRecord::tzd},
        {&RollRecord::txdd, &RollRecord::tydd, &RollRecord::tzdd},
    };
    for (const auto& tr : triples) {
        for (int i = 0; i < RollRecord::maxSamples; ++i) {
            SCOPED_TRACE(i);
            const bool held = i < 2;
            EXPECT_EQ((r.*tr[0])[i], held ? -(before.*tr[1])[i] : (before.*tr[0])[i]);
            EXPECT_EQ((r.*tr[1])[i], held ? (before.*tr[0])[i] : (before.*tr[1])[i]);
            EXPECT_EQ((r.*tr[2])[i], (before.*tr[2])[i]);
        }
    }
    EXPECT_EQ(r.t, before.t);
    EXPECT_EQ(r.spd, before.spd);
    EXPECT_EQ(r.spn, before.spn);
    EXPECT_EQ(r.nPts, 2.0);
    EXPECT_EQ(r.tSlide, 0.5);

    // No samples held: nothing turns.
    RollRecord empty = numbered(0.0);
    Roll2Global(quarter, empty);
    EXPECT_EQ(empty.x, before.x);
    EXPECT_EQ(empty.y, before.y);
}

TEST(Roll2Global, IdentityLeavesTheRecordAsItWas)
{
    const Mat3 identity = arcwell::fromRows({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    const RollRecord before = numbered(100.0);
    RollRecord r = before;
    Roll2Global(identity, r);
    EXPECT_EQ(r.x, before.x);
    EXPECT_EQ(r.y, before.y);
    EXPECT_EQ(r.zdd, before.zdd);
    EXPECT_EQ(r.tyd, before.tyd);
}

// Round the whole way: a roll that starts along (0.6, 0.8) stays on that line
// in global axes, and its spin stays on the axis across it.
TEST(Roll2Global, RollStaysOnTheLineOfMotion)
{
    const RollFrame f = Global2Roll({0, 0, 1}, {3, 4, -0.5}, {10, -20, 5});
    RollRecord r;
    Roll(f.vx, f.wy, 0.4, 3.0, 9.8, r);
    Roll2Global(arcwell::transpose(f.M), r);
    for (int i = 0; i < r.width(); ++i) {
        SCOPED_TRACE(i);
        // Rounding of order one ulp of the travelled distance (metres).
        EXPECT_NEAR(0.8 * r.x[i] - 0.6 * r.y[i], 0.0, 1e-14 * (1.0 + std::fabs(r.x[i])));
        EXPECT_EQ(r.z[i], 0.0);
        EXPECT_NEAR(0.8 * r.xd[i] - 0.6 * r.yd[i], 0.0, 1e-14 * (1.0 + std::fabs(r.xd[i])));
        EXPECT_NEAR(0.6 * r.txd[i] + 0.8 * r.tyd[i], 0.0, 1e-13 * (1.0 + std::fabs(r.txd[i])));
    }
    EXPECT_GT(r.x[r.width() - 1], 0.0);
}

}  // namespace
