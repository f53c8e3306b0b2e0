#include <cmath>

#include "arcwell/model.hpp"

namespace arcwell {
namespace {

// The troposphere of the standard atmosphere: 288.15 K at sea level, falling
// 6.5 K per km. The pressure falls as (1 - lapse h / T0)^(g0 M / (R L)).
constexpr double seaLevelTemperature = 288.15;    // K
constexpr double lapseRate = 0.0065;              // K/m
constexpr double metresPerFoot = 0.3048;
constexpr double standardGravity = 9.80665;       // m/s^2
constexpr double molarMassOfAir = 0.0289644;      // kg/mol
constexpr double gasConstant = 8.31432;           // J/(mol K)

constexpr double lapsePerFoot = lapseRate * metresPerFoot / seaLevelTemperature;
constexpr double pressureExponent = standardGravity * molarMassOfAir / (gasConstant * lapseRate);

}  // namespace

double stationPressure(double seaLevel, double altitude)
{
    // At altitude 0 the base is exactly 1 and pow(1, e) is exactly 1, so
    // sea-level pressure is returned unchanged to the bit.
    return seaLevel * std::pow(1.0 - lapsePerFoot * altitude, pressureExponent);
}

}  // namespace arcwell
