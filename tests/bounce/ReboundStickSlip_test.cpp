// The adaptive stick/slip integration of one impact against the fixed-step
// integration at an eighth of the step (ReboundReference) and the specified
// one (ReboundLastSample), on impacts chosen because an easy case hides a hard
// one in them; and where the fixed steps end a contact that the equations
// carry on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bounce/ReboundLastSample.h"
#include "bounce/ReboundReference.h"
#include "bounce/ReboundStickSlip.h"

namespace {

using namespace arcwell::bounce;
using arcwell::tables::GroundRow;

constexpr double radius = 0.02137435991221653;            // m
constexpr double inertiaPerMass = 0.00018128640392026568;  // m²

// Rows like the shipped surfaces: c1, c2, c3, len, mu, stimp, xisofac.
const GroundRow firmFairway{1.478e9, 2.419e6, 1.21e7, 0.01, 1.0, 2.1336, 1.0};
const GroundRow green{4.421e9, 3.585e6, 1.792e7, 0.008, 0.25, 3.6576, 1.4};
const GroundRow rough{1.707e8, 1.086e6, 5.43e6, 0.025, 1.0, 0.4572, 2.0};
const GroundRow bunker{6.157e7, 1.117e6, 3.351e6, 0.03, 0.6, 0.1524, 3.0};
// The shipped soft fairway and rough (grounds 4 and 7).
const GroundRow softFairway{1.052e9, 1.549e6, 7.813e5, 0.005284, 1.0, 1.2192, 1.0};
const GroundRow shippedRough{7.483e8, 1.362e6, 8.175e5, 0.005076, 1.0, 0.3048, 0.55};

// Kinetic energy per unit mass, translation and spin (m²/s²).
double energy(double xd, double yd, double tzd)
{
    return 0.5 * (xd * xd + yd * yd) + 0.5 * inertiaPerMass * tzd * tzd;
}

struct HardImpact {
    const char* name;
    double vx, vy, wz;
    GroundRow ground;
};

// vx along the ground, vy into it (m/s), wz about the bounce z axis (rad/s;
// negative is back spin: rolling is vx = R·wz).
const HardImpact hardImpacts[] = {
    {"drive landing on the fairway", 25.0, 14.0, -200.0, firmFairway},
    {"wedge with spin on the green: checks", 9.0, 15.0, -900.0, green},
    {"wedge with more spin on the green: spins back", 5.0, 16.0, -1000.0, green},
    {"topspin on the green", 20.0, 4.0, 900.0, green},
    {"rolling already at impact", 20.0, 3.0, 20.0 / radius, firmFairway},
    {"iron into the rough", 15.0, 18.0, -600.0, rough},
    {"plugged in the bunker", 6.0, 20.0, -700.0, bunker},
    {"thin into the bunker", 30.0, 3.0, -300.0, bunker},
    {"grazing: 0.2 degrees", 30.0, 30.0 * 0.0034906585, -100.0, firmFairway},
    {"grazing on the green", 12.0, 0.05, -50.0, green},
    {"straight down", 0.0, 10.0, 0.0, firmFairway},
    {"a hop barely off the ground", 2.0, 0.4, -40.0, firmFairway},
    // The slip touches zero and turns back within one step: missed, the ball
    // grips for a moment and leaves at 5.6 degrees instead of skimming on.
    {"skimming with top spin", 30.7084, 0.0592, 279.976, firmFairway},
};

// The exit velocities and spin, in units of the impact speed (and of the
// spin it rolls at). Fast and reference part by up to 1e-4: the reference's
// own step error where the ball grips (the drive, the grazing landing) is
// most of it, fast's tolerance of 1e-6 a step the rest. Exact chatters while
// the ball grips, which moves its exit spin by up to 1e-3.
TEST(ReboundStickSlip, HardImpactsAgreeWithTheReference)
{
    for (const HardImpact& c : hardImpacts) {
        SCOPED_TRACE(c.name);
        const ReboundLast fast = ReboundStickSlip(c.vx, c.vy, c.wz, c.ground);
        const ReboundLast ref = ReboundReference(c.vx, c.vy, c.wz, c.ground);
        const ReboundLast exact = ReboundLastSample(c.vx, c.vy, c.wz, c.ground);
        const double speed = std::hypot(c.vx, c.vy);
        const double spinScale = speed / radius;
        EXPECT_NEAR(fast.xd, ref.xd, 3e-4 * speed);
        EXPECT_NEAR(fast.yd, ref.yd, 3e-4 * speed);
        EXPECT_NEAR(fast.tzd, ref.tzd, 3e-4 * spinScale);
        EXPECT_NEAR(exact.tzd, ref.tzd, 3e-3 * spinScale);
        // Tens of steps, not hundreds.
        EXPECT_LT(fast.nPts, 100.0);
        EXPECT_LT(fast.nPts, exact.nPts);
    }
}

// A ball without spin on the fairway: it slides, grips, and leaves. While it
// sticks the slip stays at zero and the friction that holds it within mu·F;
// the work of the soil forces (the change in kinetic energy, translation and
// spin) is the reference's.
TEST(ReboundStickSlip, SlipReachesZeroAndStaysThereWhileTheFrictionHoldsIt)
{
    const double vx = 12.0, vy = 10.0, wz = 0.0;
    std::vector<StickSlipSample> trace;
    const ReboundLast fast = ReboundStickSlip(vx, vy, wz, firmFairway, &trace);

    std::size_t sticking = 0;
    bool slidFirst = false;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const StickSlipSample& s = trace[k];
        if (s.s[2] < 0.0) {
            continue;  // out of the ground: no force, no tangent
        }
        if (s.regime == FrictionRegime::sliding) {
            slidFirst = slidFirst || sticking == 0;
            continue;
        }
        ++sticking;
        EXPECT_NEAR(s.rates.slip, 0.0, 1e-6 * std::hypot(vx, vy)) << "t = " << s.t;
        EXPECT_LE(std::fabs(s.rates.needed), s.rates.limit * (1.0 + 1e-9)) << "t = " << s.t;
    }
    EXPECT_TRUE(slidFirst);
    EXPECT_GT(sticking, 3u);
    EXPECT_EQ(trace.front().regime, FrictionRegime::sliding);

    const ReboundLast ref = ReboundReference(vx, vy, wz, firmFairway);
    const double before = energy(vx, vy, wz);
    const double workFast = energy(fast.xd, fast.yd, fast.tzd) - before;
    const double workRef = energy(ref.xd, ref.yd, ref.tzd) - before;
    EXPECT_LT(workFast, 0.0);
    EXPECT_NEAR(workFast, workRef, 1e-3 * before);
}

// Where the grip is too weak to hold the spin, the slip never reaches zero:
// no sticking at all, and the work is still the reference's.
TEST(ReboundStickSlip, TooLittleGripSlidesThroughout)
{
    const double vx = 9.0, vy = 15.0, wz = -3000.0;
    std::vector<StickSlipSample> trace;
    const ReboundLast fast = ReboundStickSlip(vx, vy, wz, green, &trace);
    for (const StickSlipSample& s : trace) {
        EXPECT_EQ(s.regime, FrictionRegime::sliding);
    }
    const ReboundLast ref = ReboundReference(vx, vy, wz, green);
    const double before = energy(vx, vy, wz);
    EXPECT_NEAR(energy(fast.xd, fast.yd, fast.tzd) - before, energy(ref.xd, ref.yd, ref.tzd) - before,
                1e-3 * before);
}

// The ends the shot relies on, as ReboundLastSample has them: no contact
// mirrors the velocity; a ball that sinks through a ground with no stiffness
// comes to rest with no velocity and no spin.
TEST(ReboundStickSlip, EndsAsTheSpecifiedIntegrationDoes)
{
    const ReboundLast leaving = ReboundStickSlip(10.0, -1.0, 5.0, firmFairway);
    EXPECT_EQ(leaving.nPts, 1.0);
    EXPECT_EQ(leaving.xd, 10.0);
    EXPECT_EQ(leaving.yd, 1.0);
    EXPECT_EQ(leaving.tzd, 5.0);

    const GroundRow nothing{};
    const ReboundLast sunk = ReboundStickSlip(10.0, 5.0, -100.0, nothing);
    EXPECT_EQ(sunk.xd, 0.0);
    EXPECT_EQ(sunk.yd, 0.0);
    EXPECT_EQ(sunk.tzd, 0.0);
    EXPECT_EQ(ReboundLastSample(10.0, 5.0, -100.0, nothing).xd, 0.0);
}

// A steep, fast landing on the soft fairway (the first impact of 173.9 mph
// at 49.2 deg with 5,365 rpm): the ball grips 22 mm deep and is pushed out.
// The fixed steps end the contact there, at 9.5 ms, at every step from an
// eighth to a 128th of exact's: their at-rest test reads the normal
// acceleration under the friction of the latest stage, +mu·F or -mu·F as the
// slip's sign flips from step to step, and one of the two passes through zero
// while the ball is still 22 mm deep; the contact then hands on the velocity
// of the step's end (0.2 m/s up), where the other sign gives -45 m/s². With
// the friction that holds the grip the acceleration there is -29 m/s²: the
// ball is not at rest, and leaves at 29 ms, at 3 m/s, the same at every
// tolerance. The shot hops where the fixed steps have it roll; its rest
// point moves by under a millimetre.
TEST(ReboundStickSlip, TheFixedStepsEndAGripInTheGroundWhereTheirFrictionCancelsTheNormalAcceleration)
{
    const double vx = 17.583881, vy = 27.500225, wz = -436.0248;
    for (const double h : {1.25e-6, 1.5625e-7, 7.8125e-8}) {
        SCOPED_TRACE(h);
        const ReboundLast rk4 = ReboundReference(vx, vy, wz, softFairway, {h, h / 2.0, h / 6.0});
        EXPECT_NEAR((rk4.nPts - 1.0) * h, 0.00953, 3e-5);
        EXPECT_NEAR(rk4.yd, -0.202, 0.002);
    }
    std::vector<StickSlipSample> trace;
    const ReboundLast converged = ReboundStickSlip(vx, vy, wz, softFairway, &trace, 1e-10);
    const ReboundLast finer = ReboundStickSlip(vx, vy, wz, softFairway, nullptr, 1e-11);
    EXPECT_NEAR(trace.back().t, 0.0294, 1e-4);
    EXPECT_NEAR(converged.yd, -2.977, 0.001);
    EXPECT_NEAR(finer.yd, converged.yd, 1e-5);
    EXPECT_NEAR(finer.xd, converged.xd, 1e-5);
    EXPECT_NEAR(finer.tzd, converged.tzd, 1e-3);
    std::size_t there = 0;
    for (const StickSlipSample& s : trace) {
        if (s.t > 0.0094 && s.t < 0.0097) {
            ++there;
            EXPECT_EQ(s.regime, FrictionRegime::sticking);
            EXPECT_GT(s.s[2], 0.02);         // m deep
            EXPECT_LT(s.rates.d[3], -25.0);  // m/s², pushed out
            EXPECT_FALSE(s.rates.atRest);
        }
    }
    EXPECT_GT(there, 2u);
}

// A low iron into the rough (the first impact of 97.0 mph at 3.3 deg with
// 6,252 rpm): after the grip the ball slides where it cannot stick, and its
// slip runs down to zero, crosses, and comes back within 0.1 ms. A step of
// fast's that reaches over both crossings ends with the slip on its first
// side and the rates there turned, so that neither the ends nor their cubic
// show the excursion, and it left the ball 7 % short of its spin (195 rad/s
// instead of 211) and the rest point 0.2 yd off. Such a step is taken again
// to just past the zero of the slip's tangent, where its end shows the
// crossing.
TEST(ReboundStickSlip, ASlipThatCrossesZeroAndComesBackWithinAStepIsSeen)
{
    const double vx = 22.150965, vy = 5.538859, wz = -598.9611;
    std::vector<StickSlipSample> trace;
    const ReboundLast converged = ReboundStickSlip(vx, vy, wz, shippedRough, &trace, 1e-10);
    std::size_t signChanges = 0;
    for (std::size_t k = 1; k < trace.size(); ++k) {
        const StickSlipSample& a = trace[k - 1];
        const StickSlipSample& b = trace[k];
        signChanges += a.regime == FrictionRegime::sliding && b.regime == FrictionRegime::sliding &&
                       a.t > 0.004 && b.t < 0.0043 && a.rates.slip * b.rates.slip < 0.0;
    }
    EXPECT_GE(signChanges, 1u);  // the excursion, resolved at the tight tolerance

    const ReboundLast fast = ReboundStickSlip(vx, vy, wz, shippedRough);
    EXPECT_NEAR(fast.tzd, converged.tzd, 1e-3 * std::fabs(converged.tzd));
    EXPECT_NEAR(fast.xd, converged.xd, 1e-4 * vx);
    EXPECT_NEAR(fast.yd, converged.yd, 1e-4 * vx);
}

// A fast iron into the rough (the first impact of 184.1 mph at 13.8 deg with
// 8,329 rpm) reaches, 3.6 ms in, a state where the slip and its rate are
// both zero under the sliding friction chosen: the switch out of sliding is
// found again at once wherever it is looked for. At the reference's tolerance that
// repeated until the step limit; the contact now goes through such a point a
// step at a time with the regime held, and ends as it does at 1e-9.
TEST(ReboundStickSlip, APointWhereTheFrictionsSignDecidesNothingIsSteppedThrough)
{
    const double vx = 15.416826104437046, vy = 21.697209313642542, wz = -643.23287642072171;
    const ReboundLast tight = ReboundStickSlip(vx, vy, wz, shippedRough, nullptr, 1e-10);
    const ReboundLast looser = ReboundStickSlip(vx, vy, wz, shippedRough, nullptr, 1e-9);
    EXPECT_NEAR(tight.xd, looser.xd, 1e-5);
    EXPECT_NEAR(tight.yd, looser.yd, 1e-5);
    EXPECT_NEAR(tight.tzd, looser.tzd, 1e-3);
    EXPECT_LT(tight.nPts, 2000.0);
}

}  // namespace
