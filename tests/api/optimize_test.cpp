#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "arcwell/optimize.hpp"

// The optimiser against a dense sweep of the same ranges on the shipped data:
// it finds the sweep's best shot within a step of the sweep, at least as long,
// and says when that shot lies on a bound or a window's edge.
namespace {

using arcwell::Interval;
using arcwell::Objective;
using arcwell::OptimizeRequest;

const arcwell::Tables& shipped()
{
    static const arcwell::Tables tables(ARCWELL_SHIPPED_DATA);
    return tables;
}

constexpr double launchStep = 0.5;  // deg
constexpr double spinStep = 100.0;  // rpm

struct SweepPoint {
    double launch = 0.0;
    double spin = 0.0;
    double value = -1.0;
};

// The longest shot, and every shot that meets the windows: where the
// objective is flat (a drive's total changes by a millimetre over a degree of
// launch) the sweep's best is one of several tied points, and the optimum may
// lie next to any of them.
struct SweepBest : SweepPoint {
    std::vector<SweepPoint> points;

    // Within a step of a point whose shot is within `tie` of the best.
    bool nextToTheBest(double launch, double spin, double tie) const
    {
        for (const SweepPoint& p : points) {
            if (p.value >= value - tie && std::fabs(launch - p.launch) <= launchStep &&
                std::fabs(spin - p.spin) <= spinStep) {
                return true;
            }
        }
        return false;
    }
};

// Every launch and spin of the request's ranges at the sweep's steps; the
// longest shot that meets the request's windows.
SweepBest sweep(const OptimizeRequest& request)
{
    arcwell::Simulator simulator(shipped());
    SweepBest best;
    const auto steps = [](const Interval& r, double step) {
        return static_cast<int>(std::round((r.high - r.low) / step));
    };
    const auto inside = [](double v, const std::optional<Interval>& w) {
        return !w || (v >= w->low && v <= w->high);
    };
    for (int i = 0; i <= steps(request.launch, launchStep); ++i) {
        for (int j = 0; j <= steps(request.spin, spinStep); ++j) {
            arcwell::ShotInput in = request.shot;
            in.launch = request.launch.low + i * launchStep;
            in.backSpin = request.spin.low + j * spinStep;
            const arcwell::Result r = simulator.simulate(in);
            const double value = request.objective == Objective::carry ? r.carry : r.total;
            if (!inside(r.landingAngle, request.landingAngle) ||
                !inside(r.apexHeight, request.apexHeight)) {
                continue;
            }
            const SweepPoint point{in.launch, *in.backSpin, value};
            best.points.push_back(point);
            if (value > best.value) {
                static_cast<SweepPoint&>(best) = point;
            }
        }
    }
    return best;
}

OptimizeRequest request(double ballSpeed, Interval launch, Interval spin)
{
    OptimizeRequest rq;
    rq.shot.ballSpeed = ballSpeed;
    rq.launch = launch;
    rq.spin = spin;
    return rq;
}

std::string boundsOf(const arcwell::Optimum& o)
{
    std::string text;
    for (const arcwell::ActiveBound& b : o.bounds) {
        text += b.name + (b.upper ? " high " : " low ");
    }
    return text;
}

TEST(Optimize, FindsTheSweepsBestWithinAStep)
{
    struct Case {
        const char* name;
        OptimizeRequest request;
        std::string bounds;  // the bounds the optimum lies on
    };
    OptimizeRequest windowed = request(140.0, {8.0, 30.0}, {1500.0, 5000.0});
    windowed.landingAngle = Interval{48.0, 90.0};
    OptimizeRequest lowApex = request(160.0, {6.0, 24.0}, {1500.0, 4000.0});
    lowApex.apexHeight = Interval{0.0, 35.0};
    OptimizeRequest rolling = request(140.0, {6.0, 26.0}, {1200.0, 4000.0});
    rolling.objective = Objective::total;
    const Case cases[] = {
        {"100 mph", request(100.0, {8.0, 34.0}, {1000.0, 4000.0}), ""},
        {"140 mph", request(140.0, {8.0, 32.0}, {1000.0, 4000.0}), ""},
        {"167 mph", request(167.0, {6.0, 30.0}, {1000.0, 4000.0}), ""},
        {"167 mph, launch at most 12 deg", request(167.0, {6.0, 12.0}, {1000.0, 4000.0}),
         "launch high "},
        {"160 mph, spin at least 2500 rpm", request(160.0, {6.0, 30.0}, {2500.0, 5000.0}),
         "spin low "},
        {"140 mph, landing at 48 deg or steeper", windowed, "landing-angle low "},
        // capped in height, the drive flies up to the cap (on the shipped
        // data with about 1,900 rpm, above the range's 1,500)
        {"160 mph, apex at most 35 yd", lowApex, "apex-height high "},
        {"140 mph, total", rolling, ""},
    };
    for (const Case& c : cases) {
        const SweepBest best = sweep(c.request);
        const arcwell::Optimum o = arcwell::optimize(c.request, shipped());
        EXPECT_TRUE(o.feasible) << c.name;
        // within a step of the sweep's best, or of a point tied with it to the
        // accuracy of the fast precision, 0.01 yd
        EXPECT_TRUE(best.nextToTheBest(o.launch, o.spin, 0.01))
            << c.name << ": " << o.launch << " deg, " << o.spin << " rpm against the sweep's "
            << best.launch << " deg, " << best.spin << " rpm";
        // a shot between the sweep's points may be a little longer, never shorter
        EXPECT_GE(o.value, best.value - 0.02) << c.name << ": sweep " << best.value;
        EXPECT_LE(o.value, best.value + 0.5) << c.name << ": sweep " << best.value;
        EXPECT_EQ(boundsOf(o), c.bounds) << c.name;
        EXPECT_EQ(o.onBound(), !c.bounds.empty()) << c.name;
        EXPECT_EQ(o.value, c.request.objective == Objective::carry ? o.result.carry : o.result.total)
            << c.name;
        EXPECT_LE(o.shots, c.request.maxShots + 4) << c.name;
        // an interior optimum is the top of its neighbourhood
        if (c.bounds.empty()) {
            const arcwell::Neighbourhood& n = o.neighbourhood;
            for (const double lost : {n.launchDown, n.launchUp, n.spinDown, n.spinUp}) {
                EXPECT_GT(lost, -0.05) << c.name;
            }
        }
    }
}

TEST(Optimize, AimsTheSpinAxisAtTheTargetLine)
{
    OptimizeRequest rq = request(150.0, {6.0, 24.0}, {1500.0, 4000.0});
    rq.shot.windSpeed = 15.0;
    rq.shot.windFrom = 90.0;  // from the right: a straight shot drifts left
    for (const double target : {0.0, 10.0}) {
        rq.targetOffline = target;
        const arcwell::Optimum o = arcwell::optimize(rq, shipped());
        EXPECT_TRUE(o.feasible) << target;
        EXPECT_NEAR(o.result.carryOffline, target, 0.1) << target;
        EXPECT_GT(o.spinAxis, 0.0) << "tilted right against the wind, " << target;
    }
}

TEST(Optimize, WindowsNoShotMeetsAreSaidSo)
{
    OptimizeRequest rq = request(120.0, {6.0, 12.0}, {1500.0, 2500.0});
    rq.landingAngle = Interval{70.0, 90.0};
    const arcwell::Optimum o = arcwell::optimize(rq, shipped());
    EXPECT_FALSE(o.feasible);
    EXPECT_LT(o.result.landingAngle, 70.0);
}

TEST(Optimize, RefusesRangesThatAreNotRanges)
{
    const auto refused = [](OptimizeRequest rq) {
        EXPECT_THROW(arcwell::optimize(rq, shipped()), arcwell::InvalidInput);
    };
    refused(request(150.0, {20.0, 10.0}, {1500.0, 3000.0}));
    refused(request(150.0, {10.0, 20.0}, {-100.0, 3000.0}));
    refused(request(150.0, {10.0, NAN}, {1500.0, 3000.0}));
    OptimizeRequest few = request(150.0, {10.0, 20.0}, {1500.0, 3000.0});
    few.maxShots = 5;
    refused(few);
    EXPECT_THROW(arcwell::optimize(request(250.0, {10.0, 20.0}, {1500.0, 3000.0}), shipped()),
                 arcwell::OutOfRange);
}

}  // namespace
