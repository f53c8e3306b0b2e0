#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bounce/Global2Rebound.h"
#include "bounce/Rebound2Global.h"
#include "testing/bitEq.h"
#include "testing/expectReport.h"

namespace {

using arcwell::Mat3;
using arcwell::Vec3;
using namespace arcwell::bounce;

// Expected values below are exact; the frame is built from rounded products
// and quotients of order-one numbers, so a few ulps of 1 separate them.
constexpr double roundoff = 1e-14;

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], roundoff * (1.0 + std::fabs(expected[i])))
            << what << " component " << i;
    }
}

Vec3 row(const Mat3& M, int r) { return {arcwell::at(M, r, 0), arcwell::at(M, r, 1), arcwell::at(M, r, 2)}; }

using arcwell::testing::BitEq;

struct FrameCase {
    const char* name;
    Vec3 n, v, w;
    Vec3 xHat, yHat, zHat;
    double vx, vy, wz;
};

const double rootHalf = std::sqrt(0.5);
const double offVertical = 10.0 * std::sin(0.2 * 0.017453292519943295);
const double nearVertical = 10.0 * std::sin(0.05 * 0.017453292519943295);

const std::vector<FrameCase> frameCases = {
    {"oblique with back spin", {0, 0, 1}, {30, 0, -10}, {0, -200, 0},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 30, 10, -200},
    // wz = (w_y v_x - w_x v_y) / h: side spin and spin about the vertical drop out.
    {"diagonal", {0, 0, 1}, {20, 20, -5}, {3, 7, 11},
     {rootHalf, rootHalf, 0}, {0, 0, -1}, {-rootHalf, rootHalf, 0}, std::sqrt(800.0), 5, 2 * std::sqrt(2.0)},
    {"vertical drop takes its direction from the spin", {0, 0, 1}, {0, 0, -10}, {0, -100, 0},
     {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 0, 10, 100},
    {"vertical drop without spin", {0, 0, 1}, {0, 0, -10}, {0, 0, 0},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 10, 0},
    {"no velocity", {0, 0, 1}, {0, 0, 0}, {1, 2, 3},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 0, 2},
    // 0.05° off the vertical the spin decides (x against the motion here), at 0.2° the velocity.
    {"within 0.1 degree of vertical", {0, 0, 1}, {nearVertical, 0, -std::sqrt(100 - nearVertical * nearVertical)},
     {0, -100, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, -nearVertical,
     std::sqrt(100 - nearVertical * nearVertical), 100},
    {"beyond 0.1 degree of vertical", {0, 0, 1}, {offVertical, 0, -std::sqrt(100 - offVertical * offVertical)},
     {0, -100, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, offVertical,
     std::sqrt(100 - offVertical * offVertical), -100},
    {"normal of length 5", {0, 0, 5}, {30, 0, -10}, {0, -200, 0},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 30, 10, -200},
    // A plain sum of squares would underflow to 0 or overflow for these.
    {"normal of length 1e-200", {0, 0, 1e-200}, {30, 0, -10}, {0, -200, 0},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 30, 10, -200},
    {"normal of length 1e200", {0, 0, 1e200}, {30, 0, -10}, {0, -200, 0},
     {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 30, 10, -200},
};

TEST(Global2Rebound, FrameAxesAndComponents)
{
    for (const FrameCase& c : frameCases) {
        SCOPED_TRACE(c.name);
        const ReboundFrame f = Global2Rebound(c.n, c.v, c.w);
        expectNear(row(f.M, 0), c.xHat, "x axis");
        expectNear(row(f.M, 1), c.yHat, "y axis");
        expectNear(row(f.M, 2), c.zHat, "z axis");
        EXPECT_NEAR(f.vx, c.vx, roundoff * (1.0 + std::fabs(c.vx)));
        EXPECT_NEAR(f.vy, c.vy, roundoff * (1.0 + std::fabs(c.vy)));
        EXPECT_NEAR(f.wz, c.wz, roundoff * (1.0 + std::fabs(c.wz)));
    }
}

// The first impact uses the fixed-normal variant, later ones the general
// routine: the two must not differ in a single bit.
TEST(Global2Rebound, VerticalVariantIsBitIdentical)
{
    for (const FrameCase& c : frameCases) {
        SCOPED_TRACE(c.name);
        const ReboundFrame general = Global2Rebound({0, 0, 1}, c.v, c.w);
        const ReboundFrame vertical = Global2ReboundVertical(c.v, c.w);
        EXPECT_TRUE(BitEq(general.vx, vertical.vx));
        EXPECT_TRUE(BitEq(general.vy, vertical.vy));
        EXPECT_TRUE(BitEq(general.wz, vertical.wz));
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(BitEq(general.M[i], vertical.M[i])) << "M[" << i << "]";
        }
    }
}

TEST(Global2Rebound, Errors)
{
    const char* degenerate = "Global2Rebound: xMag<=0 || yMag<=0 || zMag<=0";
    // Head-on with the spin along the normal: no direction along the ground.
    EXPECT_OWN_ERROR(Global2Rebound({0, 0, 1}, {0, 0, -10}, {0, 0, 50}), degenerate);
    EXPECT_OWN_ERROR(Global2ReboundVertical({0, 0, -10}, {0, 0, 50}), degenerate);
    // The normal is tested first, before the degenerate spin is seen.
    EXPECT_OWN_ERROR(Global2Rebound({0, 0, 0}, {0, 0, -10}, {0, 0, 50}),
                     "Global2Rebound: Bad ground normal");
    // Exactly against a tilted normal the rounded cosine comes out above 1.
    EXPECT_REPORT(Global2Rebound({0, 1, 2}, {0, -1, -2}, {0, 1, 0}),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
}

TEST(Global2Rebound, NaNNormalIsNotABadNormal)
{
    const ReboundFrame f = Global2Rebound({0, std::nan(""), 1}, {30, 0, -10}, {0, -200, 0});
    EXPECT_TRUE(std::isnan(f.vx));
    EXPECT_TRUE(std::isnan(f.vy));
}

TEST(Rebound2Global, KeepsOnlyTheSpinAboutTheBounceAxis)
{
    const ReboundFrame f = Global2Rebound({0, 0, 1}, {30, 0, -10}, {0, -200, 0});
    const ReboundExit e = Rebound2Global(arcwell::transpose(f.M), 20, -8, 50);
    expectNear(e.v, {20, 0, 8}, "v");
    expectNear(e.w, {0, 50, 0}, "w");
    EXPECT_DOUBLE_EQ(e.elevation, std::atan2(8.0, 20.0));
    EXPECT_EQ(e.azimuth, 0.0);
}

// A velocity in the plane of the frame comes back unchanged; the spin comes
// back as its component about the bounce z axis only.
TEST(Rebound2Global, UndoesGlobal2Rebound)
{
    const Vec3 v = {3, -4, -12};
    const ReboundFrame f = Global2Rebound({0, 0, 1}, v, {5, 6, 7});
    const ReboundExit e = Rebound2Global(arcwell::transpose(f.M), f.vx, f.vy, f.wz);
    expectNear(e.v, v, "v");
    expectNear(e.w, {f.wz * arcwell::at(f.M, 2, 0), f.wz * arcwell::at(f.M, 2, 1), 0}, "w");
    EXPECT_NEAR(e.elevation, -std::atan2(12.0, 5.0), roundoff);
    EXPECT_NEAR(e.azimuth, std::atan2(-4.0, 3.0), roundoff);
}

}  // namespace
