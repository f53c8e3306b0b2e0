// The numbers of a Result as the Python package names them (snake_case), in
// the order of a shot's attributes and of simulate_many's columns; shared by
// the single shot and the batch so that both name a result the same way.
#pragma once

#include <array>
#include <utility>

#include "arcwell/model.hpp"

namespace arcwell::python {

using ResultValue = double (*)(const Result&);

inline constexpr std::array<std::pair<const char*, ResultValue>, 16> resultFields{{
    {"carry", [](const Result& r) { return r.carry; }},
    {"total", [](const Result& r) { return r.total; }},
    {"carry_offline", [](const Result& r) { return r.carryOffline; }},
    {"total_offline", [](const Result& r) { return r.totalOffline; }},
    {"apex_height", [](const Result& r) { return r.apexHeight; }},
    {"apex_distance", [](const Result& r) { return r.apexDistance; }},
    {"landing_angle", [](const Result& r) { return r.landingAngle; }},
    {"landing_speed", [](const Result& r) { return r.landingSpeed; }},
    {"landing_spin", [](const Result& r) { return r.landingSpin; }},
    {"hang_time", [](const Result& r) { return r.hangTime; }},
    {"hops", [](const Result& r) { return static_cast<double>(r.hops); }},
    {"roll", [](const Result& r) { return r.roll; }},
    {"run", [](const Result& r) { return r.run; }},
    {"station_pressure", [](const Result& r) { return r.stationPressure; }},
    {"air_density", [](const Result& r) { return r.airDensity; }},
    {"surface_id", [](const Result& r) { return static_cast<double>(r.surfaceId); }},
}};

}  // namespace arcwell::python
