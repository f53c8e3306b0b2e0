// What Rebound and ReboundLastSample share before integrating: the test for
// an impact without contact, the model's parameters and the time limit.
#pragma once

#include <cmath>

#include "bounce/ReboundEqns.h"
#include "runtime/constants.h"
#include "runtime/nonFiniteMath.h"
#include "tables/GroundTable.h"

namespace arcwell::bounce::detail {

inline constexpr double inertiaPerMass = ballInertia / ballMass;  // m²
static_assert(inertiaPerMass == 0.00018128640392026568);

// Too slow, too grazing or already leaving: the ground is not worth a contact.
inline bool noContact(double vx, double vy)
{
    constexpr double minSpeed = 0.1;                    // m/s
    return vy < 0.0 || std::sqrt(vx * vx + vy * vy) < minSpeed ||
           runtime::rt_atan2d_snf(vy, vx) < minFrameAngle;
}

inline ReboundParameters reboundParameters(double vy, const tables::GroundRow& ground)
{
    return {ballRadius, inertiaPerMass, ground.mu,  ground.c1,     ground.c2,
            ground.c3,  ground.len,     ground.xisofac, vy};
}

// The time to sink through radius and layer at a hundredth of the impact
// speed, plus at the full speed: a contact that ends on its own is over long
// before, so this bounds only contacts that creep.
inline double contactTimeLimit(double vy, const tables::GroundRow& ground)
{
    return (ballRadius + ground.len) / (0.01 * vy) + (ballRadius + ground.len) / vy;
}

}  // namespace arcwell::bounce::detail
