#include "io/units.h"

namespace arcwell::app {

const std::array<const char*, 37> summaryUnits{{
    "1",      // k1
    "mph",    // launchSpd
    "deg",    // launchAng
    "rpm",    // launchSpin
    "yd",     // totalDist
    "yd",     // carryDist
    "yd",     // apexHt
    "deg",    // landAng
    "yd",     // carryOff
    "yd",     // totalOff
    "index",  // landIdx
    "index",  // endIdx
    "mph",    // landSpd
    "rpm",    // landSpin
    "s",      // landTime
    "count",  // nHops
    "yd",     // hop1Dist
    "yd",     // bounceDist
    "mph",    // rollSpd
    "rpm",    // rollSpin
    "rpm",    // rollSpinNoSlip
    "m",      // slideX
    "yd",     // rollDist
    "yd",     // apexX
    "deg",    // apexAng
    "1",      // apexAngRatio
    "yd",     // runDist
    "yd",     // z085
    "yd",     // y085
    "yd",     // x085
    "1",      // apexRatio085
    "deg",    // elevFromLandY
    "deg",    // elevFromLandX
    "1",      // k34
    "id",     // grndId
    "1",      // k36
    "yd",     // totalEst
}};

const std::array<const char*, 28> pathUnits{{
    "s",                              // t
    "yd",      "yd",      "yd",       // x y z
    "m/s",     "m/s",     "m/s",      // xd yd zd
    "m/s^2",   "m/s^2",   "m/s^2",    // xdd ydd zdd
    "rad",     "rad",     "rad",      // tx ty tz
    "rad/s",   "rad/s",   "rad/s",    // txd tyd tzd
    "rad/s^2", "rad/s^2", "rad/s^2",  // txdd tydd tzdd
    "m/s",                            // spd
    "m/s",                            // spdRel
    "rad/s",                          // spn
    "1",       "1",       "1",        // cl cd cm
    "1",                              // srp
    "1",                              // re
    "rad",                            // elev
}};

const std::array<ResultField, 14> resultFields{{
    {"carry", "carry", Quantity::distance, [](const Result& r) { return r.carry; }},
    {"total", "total", Quantity::distance, [](const Result& r) { return r.total; }},
    {"carry_offline", "carry offline", Quantity::distance,
     [](const Result& r) { return r.carryOffline; }},
    {"total_offline", "total offline", Quantity::distance,
     [](const Result& r) { return r.totalOffline; }},
    {"apex_height", "apex height", Quantity::distance, [](const Result& r) { return r.apexHeight; }},
    {"apex_distance", "apex distance", Quantity::distance,
     [](const Result& r) { return r.apexDistance; }},
    {"landing_angle", "landing angle", Quantity::angle,
     [](const Result& r) { return r.landingAngle; }},
    {"landing_speed", "landing speed", Quantity::speed,
     [](const Result& r) { return r.landingSpeed; }},
    {"landing_spin", "landing spin", Quantity::spin, [](const Result& r) { return r.landingSpin; }},
    {"hang_time", "hang time", Quantity::time, [](const Result& r) { return r.hangTime; }},
    {"hops", "hops", Quantity::text, [](const Result& r) { return static_cast<double>(r.hops); },
     "count"},
    {"roll", "roll", Quantity::distance, [](const Result& r) { return r.roll; }},
    {"run", "run", Quantity::distance, [](const Result& r) { return r.run; }},
    {"air_density", "air density", Quantity::text, [](const Result& r) { return r.airDensity; },
     "kg/m^3"},
}};

const char* unitOf(const ResultField& field, Units units)
{
    return field.unit != nullptr ? field.unit : unitName(field.quantity, units);
}

}  // namespace arcwell::app
