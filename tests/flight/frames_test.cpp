#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "flight/FlightRecord.h"
#include "flight/Global2Trajectory.h"
#include "flight/Trajectory2Global.h"
#include "testing/expectReport.h"

namespace {

using arcwell::Mat3;
using arcwell::Vec3;
using arcwell::flight::FlightRecord;
using arcwell::flight::Global2Trajectory;
using arcwell::flight::TrajectoryFrame;
using arcwell::flight::Trajectory2Global;

constexpr Vec3 up{0.0, 0.0, 1.0};

Vec3 row(const Mat3& T, int r) { return {arcwell::at(T, r, 0), arcwell::at(T, r, 1), arcwell::at(T, r, 2)}; }

// Each axis is a vector divided by its rounded norm: a few units in the last
// place of a unit vector.
constexpr double axisTolerance = 1e-15;

void expectNear(const Vec3& got, const Vec3& expected, double tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k], expected[k], tolerance) << what << " component " << k;
    }
}

struct FrameCase {
    const char* name;
    Vec3 v;  // global
    Vec3 w;
    Vec3 xHat;  // expected
    Vec3 yHat;
    Vec3 vFlight;
    Vec3 wFlight;
};

// ctest shows the row by its name.
void PrintTo(const FrameCase& row, std::ostream* os) { *os << row.name; }

class FlightFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FlightFrame, HasTheExpectedAxes)
{
    const FrameCase& c = GetParam();
    const TrajectoryFrame frame = Global2Trajectory(up, c.v, c.w);
    expectNear(row(frame.T, 0), c.xHat, axisTolerance, "x axis");
    expectNear(row(frame.T, 1), c.yHat, axisTolerance, "y axis");
    expectNear(row(frame.T, 2), up, 0.0, "z axis");
    // Axis rounding times speeds and spins of up to 300.
    constexpr double stateTolerance = 300.0 * 4.0 * axisTolerance;
    expectNear(frame.v, c.vFlight, stateTolerance, "velocity");
    expectNear(frame.w, c.wFlight, stateTolerance, "spin");
}

const double h = 1.0 / std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    Global2Trajectory, FlightFrame,
    ::testing::Values(
        FrameCase{"alongX", {40, 0, 15}, {0, -300, 0}, {1, 0, 0}, {0, 1, 0}, {40, 0, 15}, {0, -300, 0}},
        // The heading takes the whole horizontal speed, the vertical is kept.
        FrameCase{"diagonalHeading", {30, 30, 10}, {0, 0, 0}, {h, h, 0}, {-h, h, 0},
                  {std::sqrt(1800.0), 0, 10}, {0, 0, 0}},
        // Straight up there is no heading: the frame follows the spin.
        FrameCase{"verticalFollowsSpin", {0, 0, 20}, {0, -100, 0}, {-1, 0, 0}, {0, -1, 0},
                  {0, 0, 20}, {0, 100, 0}},
        FrameCase{"verticalWithoutSpin", {0, 0, 20}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 20}, {0, 0, 0}},
        FrameCase{"atRest", {0, 0, 0}, {3, 4, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Global2Trajectory, DegenerateFramesEndTheRun)
{
    const char* text = "Global2Trajectory: xMag<=0 || yMag<=0 || zMag<=0";
    // Vertical start with a spin along the up axis: nothing defines a heading.
    EXPECT_OWN_ERROR(Global2Trajectory(up, {0.0, 0.0, 20.0}, {0.0, 0.0, 50.0}), text);
    EXPECT_OWN_ERROR(Global2Trajectory({0.0, 0.0, 0.0}, {30.0, 0.0, 10.0}, {0.0, -100.0, 0.0}), text);
}

TEST(Global2Trajectory, RoundedCosineBeyondOneIsADomainError)
{
    // Exactly opposite to this up axis, the rounded cosine comes out one unit
    // in the last place above 1.
    EXPECT_REPORT(Global2Trajectory({0.0, 2.0, 5.0}, {0.0, -6.0, -15.0}, {0.0, 0.0, 0.0}),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
}

TEST(Trajectory2Global, TransposeUndoesTheFrameOnEveryTriple)
{
    const Vec3 v{30.0, -20.0, 10.0};
    const Vec3 w{5.0, -200.0, 30.0};
    const TrajectoryFrame frame = Global2Trajectory(up, v, w);

    // Every triple holds the rotated velocity or spin, every scalar a marker.
    FlightRecord flt;
    flt.nPts = 2;
    for (const FlightRecord::Array array : FlightRecord::arrays) {
        (flt.*array).assign(2, 7.0);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        for (auto [a, b, c, source] :
             {std::tuple{&FlightRecord::x, &FlightRecord::y, &FlightRecord::z, frame.v},
              std::tuple{&FlightRecord::xd, &FlightRecord::yd, &FlightRecord::zd, frame.v},
              std::tuple{&FlightRecord::xdd, &FlightRecord::ydd, &FlightRecord::zdd, frame.v},
              std::tuple{&FlightRecord::tx, &FlightRecord::ty, &FlightRecord::tz, frame.w},
              std::tuple{&FlightRecord::txd, &FlightRecord::tyd, &FlightRecord::tzd, frame.w},
              std::tuple{&FlightRecord::txdd, &FlightRecord::tydd, &FlightRecord::tzdd, frame.w}}) {
            (flt.*a)[i] = source[0];
            (flt.*b)[i] = source[1];
            (flt.*c)[i] = source[2];
        }
    }
    FlightRecord untouched = flt;
    untouched.nPts = 0;
    Trajectory2Global(arcwell::transpose(frame.T), untouched);
    EXPECT_EQ(untouched.xd, flt.xd);  // nPts = 0: nothing to turn

    Trajectory2Global(arcwell::transpose(frame.T), flt);
    // Two roundings of the axes, two of the products, at 200 rad/s.
    constexpr double tolerance = 1e-12;
    for (std::size_t i = 0; i < 2; ++i) {
        expectNear({flt.x[i], flt.y[i], flt.z[i]}, v, tolerance, "position");
        expectNear({flt.xd[i], flt.yd[i], flt.zd[i]}, v, tolerance, "velocity");
        expectNear({flt.xdd[i], flt.ydd[i], flt.zdd[i]}, v, tolerance, "acceleration");
        expectNear({flt.tx[i], flt.ty[i], flt.tz[i]}, w, tolerance, "angle");
        expectNear({flt.txd[i], flt.tyd[i], flt.tzd[i]}, w, tolerance, "spin");
        expectNear({flt.txdd[i], flt.tydd[i], flt.tzdd[i]}, w, tolerance, "angular acceleration");
        for (const FlightRecord::Array scalar :
             {&FlightRecord::t, &FlightRecord::spd, &FlightRecord::spdRel, &FlightRecord::spn,
              &FlightRecord::cl, &FlightRecord::cd, &FlightRecord::cm, &FlightRecord::srp,
              &FlightRecord::re}) {
            EXPECT_EQ((flt.*scalar)[i], 7.0);
        }
    }
}

}  // namespace
