// Conversions between the public units and the core's. The factors are the
// core's own (its mph, its yard, its foot and its inch of mercury), so that a
// metric input reaches the physics as the same SI value it was given and a
// metric output is the SI value the physics computed.
#pragma once

#include "arcwell/model.hpp"
#include "runtime/constants.h"

namespace arcwell::api {

inline constexpr double metresPerSecondPerMph = mphToMps;
inline constexpr double yardsPerMetre = arcwell::yardsPerMetre;
inline constexpr double feetPerMetre = 3.2808;
inline constexpr double hectopascalsPerInchOfMercury = 33.768;

using arcwell::fromImperial;
using arcwell::toImperial;

}  // namespace arcwell::api
