// The one list of a Result's named values and the units of the core's own.
#include <array>
#include <string>

#include "api/unitConversion.h"
#include "arcwell/model.hpp"

namespace arcwell {
namespace {

using Q = Quantity;

const std::array<ResultField, 16> fields{{
    {"carry", "carry", Q::distance, [](const Result& r) { return r.carry; }, 1, false},
    {"total", "total", Q::distance, [](const Result& r) { return r.total; }, 1, false},
    {"carry_offline", "carry offline", Q::distance,
     [](const Result& r) { return r.carryOffline; }, 1, true},
    {"total_offline", "total offline", Q::distance,
     [](const Result& r) { return r.totalOffline; }, 1, true},
    {"apex_height", "apex height", Q::distance, [](const Result& r) { return r.apexHeight; }, 1,
     false},
    {"apex_distance", "apex distance", Q::distance,
     [](const Result& r) { return r.apexDistance; }, 1, false},
    {"landing_angle", "landing angle", Q::angle, [](const Result& r) { return r.landingAngle; },
     1, false},
    {"landing_speed", "landing speed", Q::speed, [](const Result& r) { return r.landingSpeed; },
     1, false},
    {"landing_spin", "landing spin", Q::spin, [](const Result& r) { return r.landingSpin; }, 0,
     false},
    {"hang_time", "hang time", Q::time, [](const Result& r) { return r.hangTime; }, 2, false},
    {"hops", "hops", Q::count, [](const Result& r) { return static_cast<double>(r.hops); }, 0,
     false},
    {"roll", "roll", Q::distance, [](const Result& r) { return r.roll; }, 1, false},
    {"run", "run", Q::distance, [](const Result& r) { return r.run; }, 1, false},
    {"station_pressure", "station pressure", Q::pressure,
     [](const Result& r) { return r.stationPressure; }, 2, false},
    {"air_density", "air density", Q::density, [](const Result& r) { return r.airDensity; }, 3,
     false},
    {"surface_id", "surface id", Q::text,
     [](const Result& r) { return static_cast<double>(r.surfaceId); }, 0, false},
}};

const std::array<const char*, 37> coreUnits{{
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

}  // namespace

std::span<const ResultField> resultFields() { return fields; }

const ResultField* findResultField(std::string_view keyword)
{
    for (const ResultField& field : fields) {
        if (keyword == field.keyword) {
            return &field;
        }
    }
    return nullptr;
}

std::string resultColumn(const ResultField& field, Units units)
{
    // a count or an id is its own unit
    const std::string unit = field.quantity == Quantity::count ? "" : unitName(field.quantity, units);
    return unit.empty() ? std::string(field.keyword)
                        : std::string(field.keyword) + " [" + unit + "]";
}

std::span<const char* const> summaryUnits() { return coreUnits; }

double convertUnits(double value, Quantity quantity, Units from, Units to)
{
    if (from == to) {
        return value;
    }
    return api::fromImperial(quantity, to, api::toImperial(quantity, from, value));
}

}  // namespace arcwell
